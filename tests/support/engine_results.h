#pragma once
// The engine's Result returns as most tests read them: the object, or null
// with the reason in *why (Ok when it is there).
#include <utility>

#include "base/status.h"

namespace tezgah::test {

template <typename T>
T OrNull(Result<T> result, Status* why = nullptr) {
  if (why) *why = result.status();
  if (!result) return nullptr;
  return std::move(*result);
}

}  // namespace tezgah::test
