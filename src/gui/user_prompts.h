#pragma once

// Everything that stops and waits for the user — message boxes, yes/no questions, file choosers,
// modal dialogs — goes through one replaceable object, so tests can answer instead of a person.

#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace brevant::gui {

enum class TMessageKind { Error, Information, Warning, Attention };

struct TFileChoice {
    TFileChoice() = default;
    TFileChoice(QString caption, QString filter, QString defaultSuffix, QString initialPath = {})
        : Caption(std::move(caption)), Filter(std::move(filter)),
          DefaultSuffix(std::move(defaultSuffix)), InitialPath(std::move(initialPath)) {}

    QString Caption;
    QString Filter;        // "Файлы тиражей (*.csv)"
    QString DefaultSuffix; // "csv"
    QString InitialPath;   // a file or folder to start in; empty: the chooser's own choice
};

class TUserPrompts {
public:
    virtual ~TUserPrompts() = default;
    // `text` keeps the program's "\r" line breaks; the implementation turns them into real ones.
    virtual void Message(QWidget* parent, TMessageKind kind, const QString& text) = 0;
    // A Yes/No question; `defaultYes` picks the button Enter presses.
    virtual bool Ask(QWidget* parent, const QString& title, const QString& text,
                     bool defaultYes) = 0;
    // The chosen file, or the empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const TFileChoice& choice) = 0;
    // No overwrite question here: the caller asks it in the program's own words.
    virtual QString SaveFileName(QWidget* parent, const TFileChoice& choice) = 0;
    // Runs a modal dialog; returns QDialog::Accepted or Rejected.
    virtual int ExecDialog(QDialog& dialog) = 0;
};

// The prompts in use (message boxes and file dialogs unless replaced).
TUserPrompts& Prompts();
// Replaces the prompts for the rest of the run (tests); nullptr brings the standard ones back.
void SetPrompts(std::unique_ptr<TUserPrompts> prompts);

// Message texts use "\r" as a line break; a shown text needs "\n".
QString DisplayText(const QString& text);
QString MessageTitle(TMessageKind kind);

} // namespace brevant::gui
