/*
 * Turns an image address into a texture. LoadNow sorts the address into a file path, checks the
 * file and loads it, giving the reason for a failure as text; Load wraps this in a task that
 * throws that text.
 */
#include "engine/platform/ImageRequest.h"

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/platform/Redact.h"

namespace eng {

std::shared_ptr<Texture> ImageRequest::LoadNow(const std::string& url, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
    if (error) *error = why;
    return nullptr;
  };
  if (url.empty()) return fail("图片地址为空");
  if (url.find('\0') != std::string::npos) return fail("图片地址含有空字符");
  std::string path;
  size_t colon = url.find(':');
  // A colon ends a scheme only after two or more characters and before any slash, so "C:/a.png"
  // (colon at 1) and "ui/a:b.png" stay paths. With no slash at all, find gives npos, which is
  // above any colon position.
  bool hasScheme = colon != std::string::npos && colon > 1 && url.find('/') > colon;
  if (hasScheme) {
    std::string scheme = url.substr(0, colon);
    for (auto& ch : scheme) ch = (char)std::tolower((unsigned char)ch);
    if (scheme != "file") return fail("无法下载 " + RedactAddress(url) + "：本机没有网络");
    path = url.substr(colon + 1);
    if (path.rfind("//", 0) == 0) path = path.substr(2);  // file:///abs -> /abs
    if (path.empty() || path[0] != '/') return fail("file: 地址需要绝对路径: " + url);
    if (path.find("%00") != std::string::npos) return fail("图片地址含有空字符");
  } else if (!url.empty() && url[0] == '/') {
    path = url;
  } else {
    path = Assets::Path(url);
    if (path.empty()) return fail("图片路径不在数据目录内: " + url);
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("找不到图片: " + url);
  auto t = Assets::LoadTextureFile(path);
  // A placeholder texture counts as a failure too, so the caller never gets one as its image.
  if (!t || t->placeholder) return fail("图片无法读取: " + url);
  return t;
}

Task<std::shared_ptr<Texture>> ImageRequest::Load(std::string url) {
  std::string err;
  auto t = LoadNow(url, &err);
  co_await NextFrame();
  if (!t) throw ImageRequestError(err);
  co_return t;
}

}  // namespace eng
