// The two ways the engine stops a game: a fatal error of the rules, and a refused board.
#pragma once

#include <stdexcept>
#include <string>

namespace zib {

// An impossible state of the rules; code is the text after "Fatal Error #", e.g. "001".
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(std::string code) : std::runtime_error("Fatal Error #" + code), code_(std::move(code)) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

// A board file or level that the engine will not play; the message names the level and the fault.
class BoardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zib
