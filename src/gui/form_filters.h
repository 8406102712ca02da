#pragma once

#include "gui/dialog_template.h"

#include <functional>
#include <map>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevant::stats {
class TStatList;
struct TFavoriteChoice;
} // namespace brevant::stats

namespace brevant::gui {

// "Менеджер избранных методов расчета статистики": the methods by group with a tick for each
// favourite, their names (renamed or reset to the default title), the import and export of names
// and the three display options. The tree is a working copy: the list changes on OK only (names
// imported from a file excepted, which the list takes at once).
class TFormFilters : public TDialogSTemplate {
    Q_OBJECT
public:
    using THelpFn = std::function<void(int entry)>;

    // `folder` is where the names files are looked for; `help` shows a method's description.
    TFormFilters(QWidget* parent, stats::TStatList& list, const QString& folder, THelpFn help);

    QTreeWidget* Tree() const { return m_tree; }
    // The entry a node stands for, −1 for a group node.
    static int EntryOf(const QTreeWidgetItem* item);
    static bool IsChecked(const QTreeWidgetItem* item);

    void CheckAll(bool checked);
    void CheckGroup(bool checked);
    void Rename();
    void ResetName();
    void NamesImport();
    void NamesExport();
    void Info();

protected:
    bool CanAccept() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Nodes from the list; `checks` (entry → ticked) keeps the working ticks over a rebuild.
    void BuildTree(const std::map<int, bool>* checks);
    std::map<int, bool> Checks() const;
    void SetChecked(QTreeWidgetItem* item, bool checked);
    void Toggle(QTreeWidgetItem* item);
    QTreeWidgetItem* SelectedEntry() const;
    QTreeWidgetItem* SelectedGroup() const;
    // Every entry node: its tick and its text.
    std::vector<stats::TFavoriteChoice> Choices() const;
    void UpdateActions();
    QAction* AddAction(const QString& name, const QString& text, const QString& hint,
                       void (TFormFilters::*slot)());

    stats::TStatList& m_list;
    QString m_folder;
    THelpFn m_help;
    QLabel* m_count;
    QTreeWidget* m_tree;
    QCheckBox* m_sortOnName;
    QCheckBox* m_showGroupName;
    QCheckBox* m_showFlags;
    QMenu* m_menu;
    QAction* m_checkNone = nullptr;
    QAction* m_checkAll = nullptr;
    QAction* m_groupNone = nullptr;
    QAction* m_groupAll = nullptr;
    QAction* m_rename = nullptr;
    QAction* m_resetName = nullptr;
    QAction* m_namesImport = nullptr;
    QAction* m_namesExport = nullptr;
    QAction* m_info = nullptr;
};

} // namespace brevant::gui
