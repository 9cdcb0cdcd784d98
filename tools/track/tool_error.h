#pragma once

#include <stdexcept>

namespace game {

// Bad input to immune-track: reported as is, exit code 2, nothing written.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
