#pragma once
// A component that writes each hook it receives into a shared log as "tag:Hook".
#include "engine/scene/World.h"
#include "support/Frame.h"

#include <string>
#include <vector>

namespace scenetest {

using Log = std::vector<std::string>;

struct Probe : engine::ComponentT<Probe> {
    Log* log = nullptr;
    std::string tag;
    Probe() = default;
    Probe(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    void Put(const char* hook) {
        if (log)
            log->push_back(tag + ":" + hook);
    }
    void Awake() override { Put("Awake"); }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void Update() override { Put("Update"); }
    void LateUpdate() override { Put("LateUpdate"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Put(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Put("Quit"); }
};

// Only the entries of the log that end in `hook`.
inline Log Only(const Log& log, const std::string& hook) {
    Log out;
    for (const auto& e : log) {
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == ':')
            out.push_back(e);
    }
    return out;
}

using testsupport::kFrame;

} // namespace scenetest
