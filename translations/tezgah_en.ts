<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="tr">
  <context>
    <name>Tezgah</name>
    <message>
      <source> (Tezgah geliştiricileri, Aralık 2026)</source>
      <translation> (Tezgah developers, December 2026)</translation>
    </message>
    <message>
      <source> (sütunlar: </source>
      <translation> (columns: </translation>
    </message>
    <message>
      <source> - BU SAYFA VBSCRIPT: YALNIZ ESKİ INTERNET EXPLORER ÇALIŞTIRIR</source>
      <translation> - THIS PAGE IS VBSCRIPT: ONLY OLD INTERNET EXPLORER RUNS IT</translation>
    </message>
    <message>
      <source> TABLO SQLITE DOSYASINDA ACCESS DOSYASINDAKİ GİBİ DEĞİL!</source>
      <translation> TABLES IN THE SQLITE FILE DIFFER FROM THE ACCESS FILE!</translation>
    </message>
    <message>
      <source> TABLO SUNUCUDA ACCESS DOSYASINDAKİ GİBİ DEĞİL!</source>
      <translation> TABLE(S) ON THE SERVER DIFFERENT FROM THE ACCESS FILE!</translation>
    </message>
    <message>
      <source> dosya, </source>
      <translation> files, </translation>
    </message>
    <message>
      <source> dönüştürülüyor: </source>
      <translation> being converted: </translation>
    </message>
    <message>
      <source> karakter betiğe "?" olarak yazıldı.</source>
      <translation> characters were written to the script as "?".</translation>
    </message>
    <message>
      <source> kayıt</source>
      <translation> records</translation>
    </message>
    <message>
      <source> satır</source>
      <translation> lines</translation>
    </message>
    <message>
      <source> ÜZERİNE TAŞINDI (DOĞRULANMADI).</source>
      <translation> (NOT CHECKED).</translation>
    </message>
    <message>
      <source> ÜZERİNE TAŞINDI VE DOĞRULANDI.</source>
      <translation> AND CHECKED.</translation>
    </message>
    <message>
      <source> ÜZERİNE TAŞINDI; </source>
      <translation>; </translation>
    </message>
    <message>
      <source>: ASP, PHP, Access, MySQL ve Visual Basic kod üretme tezgahı.</source>
      <translation>: a workbench that writes ASP, PHP, Access, MySQL and Visual Basic code.</translation>
    </message>
    <message>
      <source>ACCESS 2000 TABLOLARINI MYSQL FORMATINA DÖNÜŞTÜRME</source>
      <translation>CONVERT ACCESS 2000 TABLES TO MYSQL</translation>
    </message>
    <message>
      <source>ACCESS DOSYALARI OLUŞTURMA</source>
      <translation>CREATE ACCESS FILES</translation>
    </message>
    <message>
      <source>ACCESS DOSYALARI OLUŞTURMA PROGRAMI</source>
      <translation>ACCESS FILE CREATION PROGRAM</translation>
    </message>
    <message>
      <source>ACCESS VERİ TABANLI WEB SAYFALARI</source>
      <translation>ACCESS DATABASE WEB PAGES</translation>
    </message>
    <message>
      <source>ACCESS(MDB) DOSYASI SEÇİLMEDİ!</source>
      <translation>NO ACCESS (MDB) FILE CHOSEN!</translation>
    </message>
    <message>
      <source>ADO20-VERİ TABANI PROJESİ</source>
      <translation>ADO20 DATABASE PROJECT</translation>
    </message>
    <message>
      <source>ADO20-VERİ VERİ SİSTEMİ OLUŞTURULDU...</source>
      <translation>ADO20 DATABASE PROJECT CREATED...</translation>
    </message>
    <message>
      <source>ALAN ADLARINI DÜZELT</source>
      <translation>CORRECT FIELD NAMES</translation>
    </message>
    <message>
      <source>ALAN LİSTESİ</source>
      <translation>FIELD LIST</translation>
    </message>
    <message>
      <source>ALANLAR</source>
      <translation>FIELDS</translation>
    </message>
    <message>
      <source>ALANLAR kutusunda tablo tanımı yok.</source>
      <translation>The FIELDS box holds no table definition.</translation>
    </message>
    <message>
      <source>ASP</source>
      <translation>ASP</translation>
    </message>
    <message>
      <source>ASP PROGRAMLARI OLUŞTURMA</source>
      <translation>ASP PAGE BUILDER</translation>
    </message>
    <message>
      <source>ASP-PHP PROGRAMLARI OLUŞTURMA</source>
      <translation>ASP-PHP PROGRAM BUILDER</translation>
    </message>
    <message>
      <source>Access</source>
      <translation>Access</translation>
    </message>
    <message>
      <source>Alan adlarının ön eki: adres yazılırsa alanlar adres1, adres2, … olur.</source>
      <translation>Prefix of the field names: with adres the fields are adres1, adres2, …</translation>
    </message>
    <message>
      <source>Aynı adlı dosyanın yerine koy</source>
      <translation>Replace the file of the same name</translation>
    </message>
    <message>
      <source>Aynı adlı tabloları kaldırıp yerlerine koy</source>
      <translation>Drop tables of the same name and put these in their place</translation>
    </message>
    <message>
      <source>AÇ</source>
      <translation>OPEN</translation>
    </message>
    <message>
      <source>BELGELER</source>
      <translation>DOCUMENTS</translation>
    </message>
    <message>
      <source>BETİK DOSYASININ ADI YAZILMADI!</source>
      <translation>NO SCRIPT FILE NAME TYPED!</translation>
    </message>
    <message>
      <source>BETİK YAZILDI: </source>
      <translation>SCRIPT WRITTEN: </translation>
    </message>
    <message>
      <source>Betik Dosyası</source>
      <translation>Script file</translation>
    </message>
    <message>
      <source>Bigileri göndermeden önce göster</source>
      <translation>Show the values before sending</translation>
    </message>
    <message>
      <source>Bilgileri Göndermeden Önce Göster</source>
      <translation>Show the Values Before Sending</translation>
    </message>
    <message>
      <source>Bu pencere henüz kullanılamıyor.</source>
      <translation>This window is not available yet.</translation>
    </message>
    <message>
      <source>DIZI OLUŞTURMA</source>
      <translation>BUILD ARRAY</translation>
    </message>
    <message>
      <source>DIZI OLUŞTURUCU</source>
      <translation>ARRAY BUILDER</translation>
    </message>
    <message>
      <source>DOS</source>
      <translation>DOS</translation>
    </message>
    <message>
      <source>DOSYA AÇ</source>
      <translation>OPEN FILE</translation>
    </message>
    <message>
      <source>DOSYA KAYDET</source>
      <translation>SAVE FILE</translation>
    </message>
    <message>
      <source>DOSYA OLUŞTURMA PROGRAMI</source>
      <translation>FILE WRITER PROGRAM</translation>
    </message>
    <message>
      <source>DOSYA OLUŞTURMA PROGRAMI'nın yazacağı dosyanın adı.</source>
      <translation>Name of the file the FILE WRITER PROGRAM writes.</translation>
    </message>
    <message>
      <source>DOSYA SEÇİMİ</source>
      <translation>CHOOSE A FILE</translation>
    </message>
    <message>
      <source>DOSYA SİL</source>
      <translation>DELETE FILE</translation>
    </message>
    <message>
      <source>DOSYAYA YAZMA</source>
      <translation>WRITE TO FILE</translation>
    </message>
    <message>
      <source>DOĞRULANIYOR: </source>
      <translation>CHECKING: </translation>
    </message>
    <message>
      <source>Dosya</source>
      <translation>File</translation>
    </message>
    <message>
      <source>Dosya gezgini açılamadı; klasörü kendiniz açın: </source>
      <translation>The file browser could not be opened; open the folder yourself: </translation>
    </message>
    <message>
      <source>Dosyayı açacak program bulunamadı; kendiniz açın: </source>
      <translation>No program found to open the file; open it yourself: </translation>
    </message>
    <message>
      <source>DÖNÜŞTÜRME</source>
      <translation>CONVERSION</translation>
    </message>
    <message>
      <source>DİZİN SİL</source>
      <translation>DELETE FOLDER</translation>
    </message>
    <message>
      <source>DİZİNE GÖZAT</source>
      <translation>BROWSE FOLDER</translation>
    </message>
    <message>
      <source>EKLEMELİ ARRAY DİZİ OLUŞTURMA PROGRAMI</source>
      <translation>APPENDING ARRAY() PROGRAM</translation>
    </message>
    <message>
      <source>EKLEMELİ DİZİ OLUŞTURMA PROGRAMI</source>
      <translation>APPENDING ARRAY PROGRAM</translation>
    </message>
    <message>
      <source>Evet</source>
      <translation>Yes</translation>
    </message>
    <message>
      <source>FABRIKA.MDB(1000 KAYITLI)</source>
      <translation>FABRIKA.MDB (1000 RECORDS)</translation>
    </message>
    <message>
      <source>FARKLI</source>
      <translation>DIFFERENT</translation>
    </message>
    <message>
      <source>GÖZAT</source>
      <translation>BROWSE</translation>
    </message>
    <message>
      <source>GÜNCELLEME -----&gt; </source>
      <translation>UPDATE -----&gt; </translation>
    </message>
    <message>
      <source>Güncelleme sayfasını açar.</source>
      <translation>Opens the update page.</translation>
    </message>
    <message>
      <source>GİZLİ</source>
      <translation>HIDDEN</translation>
    </message>
    <message>
      <source>HTML</source>
      <translation>HTML</translation>
    </message>
    <message>
      <source>Hayır</source>
      <translation>No</translation>
    </message>
    <message>
      <source>Hedef</source>
      <translation>Target</translation>
    </message>
    <message>
      <source>JAVA SCRIPT</source>
      <translation>JAVA SCRIPT</translation>
    </message>
    <message>
      <source>JAVA SCRİPT ÖRNEKLERİ</source>
      <translation>JAVA SCRIPT EXAMPLES</translation>
    </message>
    <message>
      <source>JAVASCRIPT İLE HESAPLAMA</source>
      <translation>CALCULATING WITH JAVASCRIPT</translation>
    </message>
    <message>
      <source>KAPI 1 İLE 65535 ARASINDA BİR SAYI OLMALI!</source>
      <translation>THE PORT MUST BE A NUMBER FROM 1 TO 65535!</translation>
    </message>
    <message>
      <source>KARAKTER BAŞLANGIÇ</source>
      <translation>FIRST CHARACTER</translation>
    </message>
    <message>
      <source>KARAKTER BÜYÜT(F9)</source>
      <translation>LARGER TEXT (F9)</translation>
    </message>
    <message>
      <source>KARAKTER BİTİŞ</source>
      <translation>LAST CHARACTER</translation>
    </message>
    <message>
      <source>KARAKTER KÜÇÜLT(F8)</source>
      <translation>SMALLER TEXT (F8)</translation>
    </message>
    <message>
      <source>KAYDET</source>
      <translation>SAVE</translation>
    </message>
    <message>
      <source>KAYDET(F12)</source>
      <translation>SAVE(F12)</translation>
    </message>
    <message>
      <source>KAYIT SAYISINI YAZINIZ</source>
      <translation>TYPE THE NUMBER OF RECORDS</translation>
    </message>
    <message>
      <source>KAYITLAR OLUŞTURULUYOR...</source>
      <translation>CREATING RECORDS...</translation>
    </message>
    <message>
      <source>KAYITLAR OLUŞTURULUYOR: </source>
      <translation>CREATING RECORDS: </translation>
    </message>
    <message>
      <source>KAYNAK DOSYALAR(*.MDB)</source>
      <translation>SOURCE FILES (*.MDB)</translation>
    </message>
    <message>
      <source>KLASÖR SEÇ</source>
      <translation>CHOOSE A FOLDER</translation>
    </message>
    <message>
      <source>KLASÖR SEÇİMİ</source>
      <translation>CHOOSE FOLDER</translation>
    </message>
    <message>
      <source>KOMUTLAR</source>
      <translation>COMMANDS</translation>
    </message>
    <message>
      <source>KULLANICI ADI</source>
      <translation>USER NAME</translation>
    </message>
    <message>
      <source>KULLANICI ADI YAZILMADI!</source>
      <translation>NO USER NAME TYPED!</translation>
    </message>
    <message>
      <source>KULLANICI ŞİFRE</source>
      <translation>USER PASSWORD</translation>
    </message>
    <message>
      <source>Kapı</source>
      <translation>Port</translation>
    </message>
    <message>
      <source>Kaydederken önerilen tablo adı.</source>
      <translation>The table name proposed when saving.</translation>
    </message>
    <message>
      <source>Kaynak satırlar: her satır bir öğe olur.</source>
      <translation>Source lines: each line becomes one item.</translation>
    </message>
    <message>
      <source>Kayıt</source>
      <translation>Records</translation>
    </message>
    <message>
      <source>Kayıtların tutulduğu veri dosyasının adı (ön ekten kendiliğinden oluşur).</source>
      <translation>Name of the data file that holds the records (made from the prefix).</translation>
    </message>
    <message>
      <source>Klasörü değiştir…</source>
      <translation>Change folder…</translation>
    </message>
    <message>
      <source>Kullanıcı Adı</source>
      <translation>User name</translation>
    </message>
    <message>
      <source>Kullanıcı Şifresi</source>
      <translation>User password</translation>
    </message>
    <message>
      <source>Listelenecek dosyaların deseni; YENİLE ile uygulanır.</source>
      <translation>Pattern of the files to list; REFRESH applies it.</translation>
    </message>
    <message>
      <source>MARIADB/MYSQL SUNUCUSU</source>
      <translation>MARIADB/MYSQL SERVER</translation>
    </message>
    <message>
      <source>MASAÜSTÜ</source>
      <translation>DESKTOP</translation>
    </message>
    <message>
      <source>MDB</source>
      <translation>MDB</translation>
    </message>
    <message>
      <source>MDB2MYSQL</source>
      <translation>MDB2MYSQL</translation>
    </message>
    <message>
      <source>MDB2WEB</source>
      <translation>MDB2WEB</translation>
    </message>
    <message>
      <source>Metin alanlarının genişliği (sayfalarda kullanılmaz).</source>
      <translation>Width of the text fields (not used in the pages).</translation>
    </message>
    <message>
      <source>Nesneler Tablo İçinde</source>
      <translation>Controls in a Table</translation>
    </message>
    <message>
      <source>OKUMA ŞİFRESİ</source>
      <translation>READ PASSWORD</translation>
    </message>
    <message>
      <source>Oluşturulacak sayfa: seçilen sayfa aşağıda gösterilir ve panoya kopyalanır.</source>
      <translation>The page to make: the chosen page is shown below and copied to the clipboard.</translation>
    </message>
    <message>
      <source>Oluşturulan sayfa; her değişiklikte yeniden oluşturulur ve panoya kopyalanır.</source>
      <translation>The page made; it is made again on every change and copied to the clipboard.</translation>
    </message>
    <message>
      <source>PHP</source>
      <translation>PHP</translation>
    </message>
    <message>
      <source>PHP PROGRAMLARI OLUŞTURMA</source>
      <translation>PHP PAGE BUILDER</translation>
    </message>
    <message>
      <source>POSTGRESQL SUNUCUSU</source>
      <translation>POSTGRESQL SERVER</translation>
    </message>
    <message>
      <source>PROGRAM DIZINI</source>
      <translation>PROGRAM FOLDER</translation>
    </message>
    <message>
      <source>PROGRAM HAZIRLAMA AŞAMASI 1</source>
      <translation>PROGRAM PREPARATION STEP 1</translation>
    </message>
    <message>
      <source>PROGRAM METİNLERİ</source>
      <translation>PROGRAM TEXTS</translation>
    </message>
    <message>
      <source>PROGRAM OLUŞTURUCU</source>
      <translation>PROGRAM BUILDER</translation>
    </message>
    <message>
      <source>Pencerelerin dili; programın bir sonraki açılışında geçerli olur.</source>
      <translation>The windows' language; it takes effect the next time the program starts.</translation>
    </message>
    <message>
      <source>SAYFALAR KAYDEDİLEMEDİ!
</source>
      <translation>THE PAGES COULD NOT BE SAVED!
</translation>
    </message>
    <message>
      <source>SELECT HAFIZAYA KOPYALANDI</source>
      <translation>SELECT COPIED TO THE CLIPBOARD</translation>
    </message>
    <message>
      <source>SERVER ADI</source>
      <translation>SERVER NAME</translation>
    </message>
    <message>
      <source>SEÇENEKLER</source>
      <translation>OPTIONS</translation>
    </message>
    <message>
      <source>SEÇME LİSTESİ OLUŞTUR (DEĞERLER SAĞDA)</source>
      <translation>BUILD DROP-DOWN LIST (VALUES ON THE RIGHT)</translation>
    </message>
    <message>
      <source>SEÇME LİSTESİ OLUŞTUR (DEĞERLER SOLDA)</source>
      <translation>BUILD DROP-DOWN LIST (VALUES ON THE LEFT)</translation>
    </message>
    <message>
      <source>SON KARAKTER</source>
      <translation>LAST CHARACTER CODE</translation>
    </message>
    <message>
      <source>SQL BETİK DOSYASI YAZ</source>
      <translation>WRITE AN SQL SCRIPT FILE</translation>
    </message>
    <message>
      <source>SQL BİLGİLERİ OLUŞTURULUYOR...</source>
      <translation>MAKING THE SQL FILES...</translation>
    </message>
    <message>
      <source>SQL BİLGİLERİ OLUŞTURULUYOR: </source>
      <translation>MAKING THE SQL FILES: </translation>
    </message>
    <message>
      <source>SQL BİLGİLERİNİ OLUŞTUR</source>
      <translation>MAKE THE SQL FILES</translation>
    </message>
    <message>
      <source>SQL SERVER</source>
      <translation>SQL SERVER</translation>
    </message>
    <message>
      <source>SQL SERVER DESTEK</source>
      <translation>SQL SERVER SUPPORT</translation>
    </message>
    <message>
      <source>SQL SERVER TABLO YAPMA SORGUSU</source>
      <translation>SQL SERVER TABLE CREATION QUERY</translation>
    </message>
    <message>
      <source>SQLITE DOSYASI</source>
      <translation>SQLITE FILE</translation>
    </message>
    <message>
      <source>SQLITE DOSYASININ ADI YAZILMADI!</source>
      <translation>NO SQLITE FILE NAME TYPED!</translation>
    </message>
    <message>
      <source>SQLite Dosyası</source>
      <translation>SQLite file</translation>
    </message>
    <message>
      <source>SUNUCU YAZILMADI!</source>
      <translation>NO SERVER TYPED!</translation>
    </message>
    <message>
      <source>SUNUCUYA DOĞRUDAN YÜKLE VE DOĞRULA</source>
      <translation>LOAD STRAIGHT INTO THE SERVER AND CHECK</translation>
    </message>
    <message>
      <source>Seçilen dil programın bir sonraki açılışında geçerli olur.</source>
      <translation>The chosen language takes effect the next time the program starts.</translation>
    </message>
    <message>
      <source>Sistem dili</source>
      <translation>System language</translation>
    </message>
    <message>
      <source>Son alan numarası.</source>
      <translation>Last field number.</translation>
    </message>
    <message>
      <source>Sonuç</source>
      <translation>Result</translation>
    </message>
    <message>
      <source>Standard Genişlik</source>
      <translation>Standard width</translation>
    </message>
    <message>
      <source>Sunucu</source>
      <translation>Server</translation>
    </message>
    <message>
      <source>TABLO</source>
      <translation>TABLE</translation>
    </message>
    <message>
      <source>TABLO ADI</source>
      <translation>TABLE NAME</translation>
    </message>
    <message>
      <source>TABLO ADINI YAZINIZ</source>
      <translation>TYPE THE TABLE NAME</translation>
    </message>
    <message>
      <source>TABLO ALAN ADLARINI DÜZELT</source>
      <translation>CORRECT THE TABLE'S FIELD NAMES</translation>
    </message>
    <message>
      <source>TABLO EKLE</source>
      <translation>ADD TABLE</translation>
    </message>
    <message>
      <source>TABLO SEÇİLMEDİ</source>
      <translation>NO TABLE CHOSEN</translation>
    </message>
    <message>
      <source>TABLO SİL</source>
      <translation>DELETE TABLE</translation>
    </message>
    <message>
      <source>TABLO YAPI LİSTESİ OLUŞTUR</source>
      <translation>MAKE TABLE STRUCTURE LIST</translation>
    </message>
    <message>
      <source>TABLO YAPISI KOPYALA</source>
      <translation>COPY TABLE STRUCTURE</translation>
    </message>
    <message>
      <source>TABLOLAR</source>
      <translation>TABLES</translation>
    </message>
    <message>
      <source>TAMAM</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>TAŞI</source>
      <translation>MOVE</translation>
    </message>
    <message>
      <source>TAŞINIYOR: </source>
      <translation>MOVING: </translation>
    </message>
    <message>
      <source>TEK EKLEME</source>
      <translation>ONE BY ONE</translation>
    </message>
    <message>
      <source>TIKLANAN KOD HAFIZAYA ALINIR...</source>
      <translation>THE CODE CLICKED IS COPIED TO THE CLIPBOARD...</translation>
    </message>
    <message>
      <source>Tablo</source>
      <translation>Table</translation>
    </message>
    <message>
      <source>Tablo Adı</source>
      <translation>Table name</translation>
    </message>
    <message>
      <source>Tablo tanımı: her satırda bir alan adı, bir boşluk ve türü.</source>
      <translation>Table definition: on each line a field name, a blank and its type.</translation>
    </message>
    <message>
      <source>Tamam</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>TÜMÜNÜ KAYDET</source>
      <translation>SAVE ALL</translation>
    </message>
    <message>
      <source>TÜMÜNÜ KOPYALA</source>
      <translation>COPY ALL</translation>
    </message>
    <message>
      <source>TÜMÜNÜ KOPYALA'nın yazdığı dosyaların program klasöründeki klasörü.</source>
      <translation>Folder, in the program folder, of the files COPY ALL writes.</translation>
    </message>
    <message>
      <source>TÜMÜNÜ KOPYALA: </source>
      <translation>COPY ALL: </translation>
    </message>
    <message>
      <source>Tümünü kaydet komutlarının yazdığı çalışma klasörünü seçer.</source>
      <translation>Chooses the working folder the save-all commands write to.</translation>
    </message>
    <message>
      <source>Tıklayınca panoya kopyalanır.</source>
      <translation>A click copies it to the clipboard.</translation>
    </message>
    <message>
      <source>UTF-8 İçin Türkçe Karakterleri Değiştir</source>
      <translation>Replace Turkish Letters for UTF-8</translation>
    </message>
    <message>
      <source>UYARI</source>
      <translation>WARNING</translation>
    </message>
    <message>
      <source>VBScript: yalnız eski Internet Explorer çalıştırır</source>
      <translation>VBScript: only old Internet Explorer runs it</translation>
    </message>
    <message>
      <source>VERİ TABANI</source>
      <translation>DATABASE</translation>
    </message>
    <message>
      <source>VERİ TABANI </source>
      <translation>DATABASE MOVED TO </translation>
    </message>
    <message>
      <source>VERİ TABANI ADI YAZILMADI!</source>
      <translation>NO DATABASE NAME TYPED!</translation>
    </message>
    <message>
      <source>VERİ TABANI OLUŞTURULAMADI: </source>
      <translation>THE DATABASE COULD NOT BE CREATED: </translation>
    </message>
    <message>
      <source>VERİ TABANI TAŞINIYOR...</source>
      <translation>MOVING THE DATABASE...</translation>
    </message>
    <message>
      <source>VERİ TABANI VE TABLOYU OLUŞTUR</source>
      <translation>CREATE DATABASE AND TABLE</translation>
    </message>
    <message>
      <source>VERİ TABANINI OLUŞTUR</source>
      <translation>CREATE DATABASE</translation>
    </message>
    <message>
      <source>VERİ TABANINI TAŞI</source>
      <translation>MOVE THE DATABASE</translation>
    </message>
    <message>
      <source>VISUAL BASIC</source>
      <translation>VISUAL BASIC</translation>
    </message>
    <message>
      <source>VISUAL BASIC (VB 600)</source>
      <translation>VISUAL BASIC (VB 600)</translation>
    </message>
    <message>
      <source>Veri Tabanı Adı</source>
      <translation>Database name</translation>
    </message>
    <message>
      <source>Veri dosyasının uzantısı (sayfalarda kullanılmaz).</source>
      <translation>Extension of the data file (not used in the pages).</translation>
    </message>
    <message>
      <source>Veri okuma şifresi</source>
      <translation>Read password</translation>
    </message>
    <message>
      <source>Veri tabanı dosyasının adı (ön ekten kendiliğinden oluşur); ilk noktadan önceki kısmı tablonun adıdır.</source>
      <translation>Name of the database file (made from the prefix); its part before the first dot is the table name.</translation>
    </message>
    <message>
      <source>Windows-1254 kod sayfasında karşılığı olmayan </source>
      <translation>Not in the Windows-1254 code page: </translation>
    </message>
    <message>
      <source>YENİ DİZİ OLUŞTURMA PROGRAMI</source>
      <translation>NEW ARRAY PROGRAM</translation>
    </message>
    <message>
      <source>YENİ DİZİN</source>
      <translation>NEW FOLDER</translation>
    </message>
    <message>
      <source>YENİ KLASÖR ADI</source>
      <translation>NEW FOLDER NAME</translation>
    </message>
    <message>
      <source>YENİ TABLO EKLENECEKTİR</source>
      <translation>A NEW TABLE WILL BE ADDED</translation>
    </message>
    <message>
      <source>YENİLE</source>
      <translation>REFRESH</translation>
    </message>
    <message>
      <source>Yazıyı büyütür.</source>
      <translation>Makes the text larger.</translation>
    </message>
    <message>
      <source>Yazıyı küçültür.</source>
      <translation>Makes the text smaller.</translation>
    </message>
    <message>
      <source>Yenile</source>
      <translation>Refresh</translation>
    </message>
    <message>
      <source>aynı</source>
      <translation>same</translation>
    </message>
    <message>
      <source>mdb</source>
      <translation>mdb</translation>
    </message>
    <message>
      <source>Çalışma klasörü: </source>
      <translation>Working folder: </translation>
    </message>
    <message>
      <source>Çalışma klasörünü seçin</source>
      <translation>Choose the working folder</translation>
    </message>
    <message>
      <source>ÖNEMLİ UYARI!</source>
      <translation>IMPORTANT WARNING!</translation>
    </message>
    <message>
      <source>Örnek tablolar: tıklanan tablonun alanları yandaki kutuya gelir.</source>
      <translation>Sample tables: the fields of the table clicked appear in the box beside.</translation>
    </message>
    <message>
      <source>Üretilen yordam.</source>
      <translation>The procedure made.</translation>
    </message>
    <message>
      <source>İLK KARAKTER</source>
      <translation>FIRST CHARACTER CODE</translation>
    </message>
    <message>
      <source>İPTAL</source>
      <translation>CANCEL</translation>
    </message>
    <message>
      <source>İlk alan numarası.</source>
      <translation>First field number.</translation>
    </message>
    <message>
      <source>İptal</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>İÇERİK</source>
      <translation>CONTENT</translation>
    </message>
    <message>
      <source>ŞİFRE KAYDET</source>
      <translation>SAVE PASSWORD</translation>
    </message>
    <message>
      <source>ŞİFRE OLUŞTUR</source>
      <translation>MAKE PASSWORD</translation>
    </message>
    <message>
      <source>ŞİFRE YÜKLE</source>
      <translation>LOAD PASSWORD</translation>
    </message>
    <message>
      <source>ŞİFRELER GİZLİ</source>
      <translation>HIDE PASSWORDS</translation>
    </message>
  </context>
</TS>
