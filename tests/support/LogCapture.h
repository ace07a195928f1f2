#pragma once
// Captures the lines logged through engine::Log while it is alive, so tests can check that a failure
// was reported (and that nothing private was written).
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture() : mPrevious(spdlog::default_logger()) {
        mSink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
        auto logger = std::make_shared<spdlog::logger>("capture", mSink);
        logger->set_pattern("%l %v");
        logger->set_level(spdlog::level::debug);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(mPrevious); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const { return mSink->last_formatted(); }

    int Count(std::string_view needle) const {
        auto lines = Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(needle) != std::string::npos;
        }));
    }
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    std::size_t Size() const { return Lines().size(); }

private:
    std::shared_ptr<spdlog::logger> mPrevious;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> mSink;
};

} // namespace testsupport
