#pragma once

#include <cstdint>
#include <string>

namespace brevant::util {

// How a long core operation talks to whoever runs it: a status text, a gauge and a stop request.
// The GUI implements it over its status bar and progress box; the CLI over stderr or nothing.
// Every method has a do-nothing default so callers only override what they show.
class TProgress {
public:
    virtual ~TProgress() = default;
    // Status text of the running operation; the empty text clears it.
    virtual void SetStatus(const std::string& text) { (void)text; }
    // Starts a gauge from 0 to `max`.
    virtual void BeginProgress(const std::string& text, std::int64_t max) {
        (void)text;
        (void)max;
    }
    virtual void StepProgress(std::int64_t delta) { (void)delta; }
    virtual void EndProgress() {}
    // Polled between steps; true asks the operation to stop as soon as it can.
    virtual bool StopRequested() { return false; }
};

// A sink that shows nothing and never stops.
TProgress& NullProgress();

// Sets a status text for the lifetime of the object and clears it on every path out.
class StatusScope {
public:
    StatusScope(TProgress& progress, const std::string& text) : m_progress(progress) {
        m_progress.SetStatus(text);
    }
    ~StatusScope() { m_progress.SetStatus(std::string()); }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

private:
    TProgress& m_progress;
};

} // namespace brevant::util
