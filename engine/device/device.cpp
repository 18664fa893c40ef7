/*
 * Records vibration and address requests, and passes an accepted address to the desktop's opener
 * only when external launching is on.
 */
#include "engine/device/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace eng {

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    vibrations_.push_back(milliseconds);
    // Keeps the newest 256 requests: the 257th drops the oldest.
    if (vibrations_.size() > 256) vibrations_.erase(vibrations_.begin());
}

bool Device::IsSafeHttpsUrl(const std::string& url) {
    const std::string scheme = "https://";
    // The size test also guarantees a character after the scheme, which the last line reads.
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return url[scheme.size()] != '/' && url[scheme.size()] != '-';
}

bool Device::OpenURL(const std::string& url) {
    if (!IsSafeHttpsUrl(url)) {
        Log::Warning("拒绝打开地址: " + url);
        return false;
    }
    opened_.push_back(url);
    // True means accepted, not necessarily opened.
    if (!launchExternal_) return true;
    // argv straight to the opener: the address can never be read as a command or an option.
    pid_t pid = 0;
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("无法打开地址: " + url);
        return false;
    }
    return true;
}

}  // namespace eng
