#include "shell/session.h"

#include <cstdlib>

namespace vermol {

namespace {
Session* current = nullptr;
}  // namespace

Session& CurrentSession() {
  if (current == nullptr) std::abort();  // a screen opened outside the application: a programming error
  return *current;
}

bool HasSession() { return current != nullptr; }

SessionScope::SessionScope(Session& session) : previous_(current) { current = &session; }
SessionScope::~SessionScope() { current = previous_; }

}  // namespace vermol
