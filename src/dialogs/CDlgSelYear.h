#pragma once

#include "dialogs/CDlgBase.h"

class CEditClr;
class QLabel;
class QPushButton;

// Picks a year ("Select Year"): the year field, "<" and ">" a year back and
// on, "&Current" this year. Whatever number the field starts with is taken:
// no digits read as 0.
class CDlgSelYear : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kYearLabelId = 1159,
        kYearId = 1122,
        kPrevId = 1156,
        kNextId = 1157,
        kCurrentId = 1158,
    };

    CDlgSelYear(ViewContext& context, int year, QWidget* parent = nullptr);

    // The chosen year once the dialog ended with OK, else the one it opened on.
    int Year() const { return m_year; }
    // The field's leading decimal number, as far as it goes (0 for none),
    // held within 32 bits.
    static int ParseYear(const QString& text);

    CEditClr* YearEdit() const { return m_edit; }
    QPushButton* PrevButton() const { return m_prev; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* CurrentButton() const { return m_current; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutSizeHint(bool large) const override;
    QSize LayoutMinimumSize(bool large) const override;
    void OnOk() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowYear(qint64 year);
    void Step(int by);
    // Room for the widest year the field takes.
    int FieldWidth() const;

    int m_year;
    QLabel* m_label;
    CEditClr* m_edit;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_current;
};
