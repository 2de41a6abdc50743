#pragma once
// Forces the locale identifier for one scope and puts the previous one back when the scope
// ends, also when an assertion ends the test early, so no later test runs under it.
//
//   TestSupport::LCIDGuard russian("419");   // code page 1251 until the end of the scope
//   russian.Set("804");                       // another one within the same scope
#include <string>

#include "platform/locale.h"

namespace TestSupport {

class LCIDGuard {
 public:
  explicit LCIDGuard(const std::string& lcidHex) : previous_(Locale::OverriddenLCID()) {
    Locale::OverrideLCID(lcidHex);
  }
  ~LCIDGuard() { Locale::OverrideLCID(previous_); }
  LCIDGuard(const LCIDGuard&) = delete;
  LCIDGuard& operator=(const LCIDGuard&) = delete;

  void Set(const std::string& lcidHex) { Locale::OverrideLCID(lcidHex); }

 private:
  std::string previous_;
};

}  // namespace TestSupport
