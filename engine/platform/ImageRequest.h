// Image requests by address: a file of the data folder ("ui/avatar.svg"), a "file:" address
// ("file:/abs/a.png", "file:///abs/a.png") or an absolute path load; network addresses
// ("http:", "https:" and every other scheme) fail with a clear error, since this machine has no
// network. The task completes on the next frame, as a download would, and faults with
// ImageRequestError on failure.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"
#include "engine/render/Texture.h"

namespace eng {

struct ImageRequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ImageRequest {
 public:
  static Task<std::shared_ptr<Texture>> Load(std::string url);
  // At once; null with the reason in `error`.
  static std::shared_ptr<Texture> LoadNow(const std::string& url, std::string* error = nullptr);
};

}  // namespace eng
