#pragma once
// Checks on what the user typed before it becomes part of a path or of
// generated code.
#include <string_view>

#include "base/status.h"

namespace tezgah {

// Refuses an empty name and one holding a path separator (/ or \) or "..";
// `what` names the value in the message ("Veri dosyasının adı").
Status CheckNameStaysBelow(std::string_view name, std::string_view what);

// True for a name that every language the pages are written in (PHP,
// VBScript, JavaScript) and Access take as an identifier: a letter or "_"
// first, then letters, digits and "_". Letters are those of Windows-1254
// (the pages' code page), so Turkish names pass.
bool IsCodeIdentifier(std::string_view name);

// IsCodeIdentifier, or a Turkish message that names `what` and the text:
// "Alan adı öneki "a b" olamaz: yalnız harf, rakam ve "_" içerebilir ve
// rakamla başlayamaz."
Status CheckCodeIdentifier(std::string_view name, std::string_view what);

}  // namespace tezgah
