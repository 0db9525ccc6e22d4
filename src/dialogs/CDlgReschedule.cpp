/*
 * Lets the user pick which category's tasks move and the day they move to, while the day they
 * leave is shown as plain text. The buttons hold the choice until OnOk copies it into m_date and
 * m_category, which Date() and Category() return. LayoutControls, LabelColumnWidth and
 * LayoutMinimumSize share the same margins, row height and label column, so the minimum size
 * always has room for the three rows the layout places.
 */
#include "dialogs/CDlgReschedule.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDate.h"
#include "dialogs/DialogControls.h"
#include "model/DateFormat.h"

#include <QKeyEvent>
#include <QLabel>

CDlgReschedule::CDlgReschedule(ViewContext& context, PackedDate from, qint32 category, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_date(from), m_category(category)
{
    setObjectName(QStringLiteral("CDlgReschedule"));
    setWindowTitle(QStringLiteral("Reschedule Tasks"));
    SetBanner(QStringLiteral("Reschedule Tasks"));

    m_categoryButton = new CBtnCate(kCategoryId, context.planner.store, true, this);
    m_categoryButton->SetCategory(category);
    // The day the tasks leave cannot be changed here, so it is shown as text rather than as a date
    // button.
    m_fromText = new QLabel(FormatDateRelative(from, true), this);
    m_fromText->setObjectName(QStringLiteral("fromText"));
    m_dateButton = new CBtnDate(kToId, true, this);
    m_dateButton->SetDate(Today());

    m_categoryLabel = MakeLabel(QStringLiteral("Cat&egory:"), kCategoryLabelId, m_categoryButton, this);
    // The day the tasks leave is no field: its key goes on to the next one.
    m_fromLabel = MakeLabel(QStringLiteral("&From:"), kFromLabelId, m_dateButton, this);
    m_toLabel = MakeLabel(QStringLiteral("&To:"), kToLabelId, m_dateButton, this);
    setTabOrder(m_categoryButton, m_dateButton);
    // The destination day gets the focus first, because it is the field most often changed.
    m_dateButton->setFocus();
}

void CDlgReschedule::LayoutControls(const QSize& size, bool large)
{
    // Three rows under the banner, labels in one column: the category, the
    // day the tasks leave, the day they go to.
    const int margin = large ? 4 : 2;
    const int rowH = large ? 40 : 20;
    // One row plus its gap: 48 pixels on a large screen, so the rows start at top, top + 48 and
    // top + 96.
    const int step = rowH + (large ? 8 : 4);
    const int top = BannerHeight(large) + (large ? 8 : 4);
    const int labelW = LabelColumnWidth();
    const int x = margin + labelW + (large ? 4 : 2);
    // Clamped at zero so that a dialog narrower than the label column gives the fields no width
    // instead of a negative one.
    const int fieldW = std::max(0, size.width() - x - margin);
    const QList<std::pair<QLabel*, QWidget*>> rows = {
        {m_categoryLabel, m_categoryButton}, {m_fromLabel, m_fromText}, {m_toLabel, m_dateButton}};
    int y = top;
    for (const auto& [label, field] : rows) {
        label->setGeometry(margin, y, labelW, rowH);
        field->setGeometry(x, y, fieldW, rowH);
        y += step;
    }
}

// The widest of the three label texts plus 4 pixels, so all three fields start at the same x.
int CDlgReschedule::LabelColumnWidth() const
{
    int width = 0;
    for (const QLabel* label : {m_categoryLabel, m_fromLabel, m_toLabel})
        width = std::max(width, TextWidth(*label, label->text()) + 4);
    return width;
}

QSize CDlgReschedule::LayoutSizeHint(bool large) const
{
    return large ? QSize(480, 220) : QSize(240, 110);
}

QSize CDlgReschedule::LayoutMinimumSize(bool large) const
{
    // The day the tasks leave, and a day to go to with its word, in full.
    const int margin = large ? 4 : 2;
    // The day to go to is measured with today's text, plus room for the button's frame (24 or 16
    // pixels).
    const int text = std::max(m_fromText->sizeHint().width(),
                              fontMetrics().horizontalAdvance(FormatDateRelative(Today(), true)) + (large ? 24 : 16));
    const int rowH = large ? 40 : 20;
    // Banner, top gap, three rows, the two gaps between them and the bottom margin: on a small
    // screen that is the banner height plus 4 + 60 + 8 + 2.
    return {margin + LabelColumnWidth() + (large ? 4 : 2) + text + margin,
            BannerHeight(large) + (large ? 8 : 4) + 3 * rowH + 2 * (large ? 8 : 4) + margin};
}

void CDlgReschedule::OnOk()
{
    // The buttons are read only on OK, so after Cancel the accessors still return the day and
    // category that were passed in.
    m_date = m_dateButton->Date();
    m_category = m_categoryButton->Category();
    CDlgBase::OnOk();
}

void CDlgReschedule::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere takes the choice.
    if (!PressOkOnEnter(*this, *event))
        CDlgBase::keyPressEvent(event);
}
