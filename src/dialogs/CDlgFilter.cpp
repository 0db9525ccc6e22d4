/*
 * Builds the view filter from one table: each entry ties a check box's control id and label to a
 * bool member of ViewState, so the constructor loads every box from its flag and OnOk stores every
 * box back through the same member pointer. The icon filter's box and icon button sit outside the
 * table and read and write the calendar store instead. Layout has two modes. Every control is
 * placed at its template spot, doubled in the large layout, when all of them fit there. Otherwise
 * they flow in rows through FlowControls, in the same order.
 */
#include "dialogs/CDlgFilter.h"

#include "controls/CBtnIcon.h"
#include "controls/CWndPopup.h"
#include "controls/ControlName.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogRunner.h"
#include "model/CalendarStore.h"
#include "model/ViewState.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

// A box of the view state: its text, its flag, and where the template puts
// it in the small layout (the large one doubles it); a box is as wide as the
// room to the next one of its row.
struct ViewBox
{
    int id;
    const char16_t* text;
    // A pointer to a ViewState member, read with view.*flag and written the same way, so one entry
    // serves both loading and storing.
    bool ViewState::*flag;
    int x;
    int y;
    int width;
};

// Order is meaningful: the priority boxes come first and the hide boxes after, and layout splits
// the groups by index at kPriorityBoxes; the header's kViewBoxCount must equal this entry count,
// since every loop indexes both this table and m_boxes up to it.
constexpr ViewBox kViewBoxes[] = {
    {CDlgFilter::kHighId, u"&High", &ViewState::ShowPrioHigh, 10, 68, 68},
    {CDlgFilter::kNormalId, u"&Normal", &ViewState::ShowPrioNormal, 80, 68, 78},
    {CDlgFilter::kLowId, u"&Low", &ViewState::ShowPrioLow, 160, 68, 74},
    {CDlgFilter::kMonthId, u"&Month", &ViewState::HideCompMonth, 10, 112, 68},
    {CDlgFilter::kWeekId, u"&Week", &ViewState::HideCompWeek, 80, 112, 78},
    {CDlgFilter::kAllWeekId, u"&All Week", &ViewState::HideCompPlan, 160, 112, 74},
    {CDlgFilter::kNoDateId, u"No &Date", &ViewState::HideCompNodate, 10, 134, 68},
    {CDlgFilter::kAgendaId, u"A&genda", &ViewState::HideCompAgenda, 80, 134, 78},
};
// Boxes at indices 0 to 2 form the priority group; 3 to the end form the hide group.
constexpr int kPriorityBoxes = 3; // the first three, under "Show Priority:"

QCheckBox* MakeCheckBox(const QString& text, int controlId, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(ControlName(u"check", controlId));
    return box;
}

// The width a box's text and mark need.
int NeededWidth(const QCheckBox& box)
{
    // The size hint covers the check mark and the text in the box's current font and style, so it
    // grows with the font.
    return box.sizeHint().width();
}

} // namespace

CDlgFilter::CDlgFilter(ViewContext& context, QWidget* parent) : CDlgBase(context, Buttons::OkCancel, parent)
{
    setObjectName(QStringLiteral("CDlgFilter"));
    setWindowTitle(QStringLiteral("Filter"));
    SetBanner(QStringLiteral("Filter"));
    const ViewState& view = context.planner.view;
    const CalendarStore& store = context.planner.store;

    m_iconFilter = MakeCheckBox(QStringLiteral("Use &Icon Filter:"), kIconFilterId, this);
    // Both the icon filter's state and its icon come from the store, not from ViewState.
    m_iconFilter->setChecked(store.IconFilterOn());
    m_iconButton = new CBtnIcon(kIconButtonId, this);
    m_iconButton->SetIcon(int(store.IconFilterIcon()));

    m_priorityHeading = MakeLabel(QStringLiteral("Show Priority:"), kPriorityHeadingId, nullptr, this);
    m_hideHeading = MakeLabel(QStringLiteral("Hide complete in view:"), kHideHeadingId, nullptr, this);
    // Wrapping lets the narrow layout ask heightForWidth for a taller heading instead of cutting
    // it.
    for (QLabel* heading : {m_priorityHeading, m_hideHeading}) {
        heading->setFont(context.fonts.CtrlBold());
        heading->setWordWrap(true);
    }

    for (int at = 0; at < kViewBoxCount; ++at) {
        const ViewBox& box = kViewBoxes[at];
        m_boxes[size_t(at)] = MakeCheckBox(QString::fromUtf16(box.text), box.id, this);
        // Each box starts from the flag its table entry points to.
        m_boxes[size_t(at)]->setChecked(view.*box.flag);
    }
    m_iconFilter->setFocus();
}

bool CDlgFilter::Run(ViewContext& context, QWidget* parent)
{
    CDlgFilter dialog(context, parent);
    return DialogRunner::Run(dialog) == QDialog::Accepted;
}

QCheckBox* CDlgFilter::Box(int controlId) const
{
    // The icon filter box is not in the table, so it is checked on its own.
    if (controlId == kIconFilterId)
        return m_iconFilter;
    for (int at = 0; at < kViewBoxCount; ++at) {
        if (kViewBoxes[at].id == controlId)
            return m_boxes[size_t(at)];
    }
    // The icon button and the headings also give nullptr, as they are not check boxes.
    return nullptr;
}

void CDlgFilter::OnOk()
{
    ViewState& view = Context().planner.view;
    for (int at = 0; at < kViewBoxCount; ++at)
        view.*kViewBoxes[at].flag = m_boxes[size_t(at)]->isChecked();
    CalendarStore& store = Context().planner.store;
    store.SetIconFilterOn(m_iconFilter->isChecked());
    store.SetIconFilterIcon(quint32(m_iconButton->Icon()));
    // The base call comes after every write, so the dialog only ends once the filter is stored.
    CDlgBase::OnOk();
}

QSize CDlgFilter::LayoutSizeHint(bool large) const
{
    // The last row of boxes ends the template.
    return large ? QSize(480, 320) : QSize(240, 160);
}

void CDlgFilter::LayoutControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int scale = large ? 2 : 1;
    const int rowHeight = 20 * scale;

    // The template's places, while every control fits in them.
    bool fits = 128 * scale + rowHeight <= w && NeededWidth(*m_iconFilter) <= 120 * scale;
    for (int at = 0; at < kViewBoxCount && fits; ++at) {
        const ViewBox& box = kViewBoxes[at];
        // A box fails when its text needs more than its template width, or when its template right
        // edge passes the window; for example Low needs 160 + 74 = 234 small pixels.
        fits = NeededWidth(*m_boxes[size_t(at)]) <= box.width * scale && (box.x + box.width) * scale <= w;
    }
    if (fits) {
        m_iconFilter->setGeometry(6 * scale, 24 * scale, 120 * scale, rowHeight);
        m_iconButton->setGeometry(128 * scale, 24 * scale, rowHeight, rowHeight);
        m_priorityHeading->setGeometry(2 * scale, 46 * scale, w - 4 * scale, rowHeight);
        m_hideHeading->setGeometry(2 * scale, 90 * scale, w - 4 * scale, rowHeight);
        for (int at = 0; at < kViewBoxCount; ++at) {
            const ViewBox& box = kViewBoxes[at];
            m_boxes[size_t(at)]->setGeometry(box.x * scale, box.y * scale, box.width * scale, rowHeight);
        }
        return;
    }

    // Too narrow for the template: the same order, each group in rows as
    // wide as the window allows, each row as high as a line of text, the
    // headings wrapped.
    const int gap = 1;
    const int indent = 4 * scale;
    const int right = w - 2;
    // Unlike rowHeight this is not scaled: it is at least 20 and otherwise the font's line height.
    const int lineHeight = std::max(20, QFontMetrics(font()).height());
    int top = BannerHeight(large) + gap;
    // FlowControls' result plus the gap becomes the top of whatever follows.
    top = FlowControls({{m_iconFilter, NeededWidth(*m_iconFilter)}, {m_iconButton, lineHeight}}, 3 * scale, right,
                       top, lineHeight, gap) + gap;
    const auto group = [&](QLabel* heading, int first, int end) {
        const int width = w - 4;
        // A heading that wraps to several lines pushes its boxes further down.
        const int height = std::max(lineHeight, heading->heightForWidth(width));
        heading->setGeometry(2, top, width, height);
        std::vector<std::pair<QWidget*, int>> boxes;
        for (int at = first; at < end; ++at)
            boxes.emplace_back(m_boxes[size_t(at)], std::min(NeededWidth(*m_boxes[size_t(at)]), right - indent));
        top = FlowControls(boxes, indent, right, top + height + gap, lineHeight, gap) + gap;
    };
    group(m_priorityHeading, 0, kPriorityBoxes);
    group(m_hideHeading, kPriorityBoxes, kViewBoxCount);
}
