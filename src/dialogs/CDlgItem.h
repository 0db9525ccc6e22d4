#pragma once

#include "dialogs/CDlgBase.h"
#include "model/TaskRecord.h"

class CBtnCate;
class CBtnDate;
class CBtnIcon;
class CEditClr;
class CImageStateBtn;
class CPrioBtn;
class CTabEditClr;
class QLabel;

// The task editor ("Task"): title, completion, priority, date, icon,
// category and note of one task record. The caller owns the record and
// commits it on OK; the dialog writes into it only then. The title field
// grows with its text up to three lines and shrinks back. Enter presses OK
// everywhere but in the note; Escape brings the focus back to the title, and
// from the title cancels. Cancel with unsaved changes asks before they go.
class CDlgItem : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kTitleMnemonicId = 1105,
        kCompleteMnemonicId = 1130,
        kNoteMnemonicId = 1109,
        kCompleteId = 1057,
        kTitleId = 1015,
        kPriorityLabelId = 1112,
        kPriorityId = 1060,
        kDateLabelId = 1082,
        kDateId = 1053,
        kIconLabelId = 1110,
        kIconId = 1059,
        kCategoryLabelId = 1111,
        kCategoryId = 1118,
        kNoteId = 1012,
    };
    static constexpr int kMaxTitleLines = 3;

    // A record with Index -1 is a new task. In the List view a new task whose
    // day lies outside the listed range starts on the range's first day.
    CDlgItem(ViewContext& context, TaskRecord& task, QWidget* parent = nullptr);

    // The category list was edited from the category button (0x414), also
    // when the dialog ends with Cancel: the caller refreshes its views.
    bool Modified() const { return m_modified; }
    // Lines the title field shows (1 to 3).
    int TitleLines() const { return m_titleLines; }
    // The record as the fields have it now.
    TaskRecord CurrentValues() const;

    CEditClr* TitleEdit() const { return m_title; }
    CImageStateBtn* CompleteCheck() const { return m_complete; }
    CPrioBtn* PriorityButton() const { return m_priority; }
    CBtnDate* DateButton() const { return m_date; }
    CBtnIcon* IconButton() const { return m_icon; }
    CBtnCate* CategoryButton() const { return m_category; }
    CTabEditClr* NoteEdit() const { return m_note; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutMinimumSize(bool large) const override;
    void OnOk() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The title's lines as shown, at most kMaxTitleLines.
    int CountTitleLines() const;
    void OnTitleChanged();
    void PlaceControls(const QSize& size, bool large);
    // The label columns: W (the wider of "Priority:" and "Icon:"), D
    // ("Date:") and C ("Category:"), each text with its margin.
    struct LabelWidths
    {
        int w;
        int d;
        int c;
    };
    LabelWidths Labels() const;

    TaskRecord& m_task;
    CImageStateBtn* m_complete;
    CEditClr* m_title;
    QLabel* m_priorityLabel;
    CPrioBtn* m_priority;
    QLabel* m_dateLabel;
    CBtnDate* m_date;
    QLabel* m_iconLabel;
    CBtnIcon* m_icon;
    QLabel* m_categoryLabel;
    CBtnCate* m_category;
    CTabEditClr* m_note;
    QList<QLabel*> m_mnemonics;
    int m_titleLines = 1;
    bool m_modified = false;
};
