// Decoders report each failure through a sink the caller gives, at the moment
// the failure is found; the window shows a message box, em5-cli a line.
#pragma once

#include <functional>
#include <string_view>

namespace em5 {

using MessageSink = std::function<void(std::string_view message)>;

}  // namespace em5
