/*
 * Lets GUI tests run with nobody at the screen and with draws of their own. TPromptsScope creates
 * a log, shares it with the TRecordingPrompts it installs through gui::SetPrompts, and gives the
 * test access to it. Before an action the test queues answers and file names or sets the dialog
 * handler; afterwards it reads what was shown. The draw helpers build records and move them to and
 * from disk as raw bytes, so a test can prepare a data folder before opening a form on it.
 */
#pragma once

// Shared pieces of the GUI tests: prompts that answer instead of a person and a data folder.

#include "gui/user_prompts.h"
#include "model/game.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace brevant::test {

struct TShownMessage {
    gui::TMessageKind Kind;
    QString Text;
};

struct TAskedQuestion {
    QString Title;
    QString Text;
    bool DefaultYes;
};

// Records every message and question; answers questions from a queue (Yes when it is empty) and
// runs modal dialogs through a handler (Cancel when there is none).
class TRecordingPrompts final : public gui::TUserPrompts {
public:
    // Messages and Questions are filled by the prompts; Answers, Files and Dialog are set by the
    // test and used up or called from here.
    struct TLog {
        std::vector<TShownMessage> Messages;
        std::vector<TAskedQuestion> Questions;
        std::deque<bool> Answers;
        std::deque<QString> Files;
        std::function<int(QDialog&)> Dialog;
    };

    explicit TRecordingPrompts(std::shared_ptr<TLog> log) : m_log(std::move(log)) {}

    void Message(QWidget*, gui::TMessageKind kind, const QString& text) override {
        m_log->Messages.push_back({kind, text});
    }
    bool Ask(QWidget*, const QString& title, const QString& text, bool defaultYes) override {
        // The question is logged before the queue is looked at, so it can be checked either way.
        // The default button is only recorded and does not steer the answer.
        m_log->Questions.push_back({title, text, defaultYes});
        if (m_log->Answers.empty()) return true;
        const bool answer = m_log->Answers.front();
        m_log->Answers.pop_front();
        return answer;
    }
    QString OpenFileName(QWidget*, const gui::TFileChoice&) override { return NextFile(); }
    QString SaveFileName(QWidget*, const gui::TFileChoice&) override { return NextFile(); }
    int ExecDialog(QDialog& dialog) override {
        return m_log->Dialog ? m_log->Dialog(dialog) : QDialog::Rejected;
    }

private:
    QString NextFile() {
        // With no file queued the name is empty, as from a Qt file dialog that was cancelled.
        if (m_log->Files.empty()) return {};
        QString file = m_log->Files.front();
        m_log->Files.pop_front();
        return file;
    }

    std::shared_ptr<TLog> m_log;
};

// Installs recording prompts for the lifetime of the object.
class TPromptsScope {
public:
    TPromptsScope() : m_log(std::make_shared<TRecordingPrompts::TLog>()) {
        gui::SetPrompts(std::make_unique<TRecordingPrompts>(m_log));
    }
    ~TPromptsScope() { gui::SetPrompts(nullptr); }
    TPromptsScope(const TPromptsScope&) = delete;
    TPromptsScope& operator=(const TPromptsScope&) = delete;
    TRecordingPrompts::TLog& operator*() const { return *m_log; }
    TRecordingPrompts::TLog* operator->() const { return m_log.get(); }

private:
    std::shared_ptr<TRecordingPrompts::TLog> m_log;
};

// The values fill the record from index 0 in the given order, each narrowed to one byte, so they
// must fit both the array and 0 to 255.
inline model::TDrawRec MakeDraw(int number, std::initializer_list<int> values,
                                const char* date = "") {
    model::TDrawRec d;
    d.Number = number;
    int i = 0;
    for (int v : values)
        d.Values[i++] = static_cast<std::uint8_t>(v);
    d.SetDateText(date);
    return d;
}

inline void WriteDrawsFile(const std::filesystem::path& file,
                           const std::vector<model::TDrawRec>& draws) {
    // Binary mode keeps a byte of value 10 from being expanded to a line end on Windows; trunc
    // drops what an earlier write left.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(draws.data()),
              static_cast<std::streamsize>(draws.size() * sizeof(model::TDrawRec)));
}

inline std::vector<model::TDrawRec> ReadDrawsFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<model::TDrawRec> draws;
    model::TDrawRec d;
    // Only whole records are kept: a missing file gives an empty vector and a short tail is
    // dropped.
    while (in.read(reinterpret_cast<char*>(&d), sizeof d))
        draws.push_back(d);
    return draws;
}

inline std::filesystem::path PathOf(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdString());
}

} // namespace brevant::test
