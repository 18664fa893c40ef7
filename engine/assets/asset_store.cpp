/*
 * Loads JSON documents through the file root and caches the parsed result by path. Failures are
 * not cached, so a later call tries the file again.
 */
#include "engine/assets/asset_store.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace eng {

std::shared_ptr<const Json> AssetStore::LoadJson(const std::string& relative) {
    if (auto it = cache_.find(relative); it != cache_.end()) return it->second;
    const auto text = root_.ReadText(relative);
    if (!text) {
        Log::Warning("资源不存在:" + relative);
        return nullptr;
    }
    Json doc = ReadJson(*text);
    if (doc.is_discarded()) {
        Log::Error("资源格式错误:" + relative);
        return nullptr;
    }
    auto shared = std::make_shared<const Json>(std::move(doc));
    cache_.emplace(relative, shared);
    return shared;
}

// A use count of 1 means only the cache holds the document; those still held elsewhere stay.
void AssetStore::Trim() {
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.use_count() == 1 ? cache_.erase(it) : std::next(it);
}

}  // namespace eng
