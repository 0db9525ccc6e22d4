/*
 * Builds and lays out the main view's navigation bar and turns its buttons' notices into the bar's
 * own signals. The constructor creates each button as a child, then names it and sets its fonts,
 * starting values, tool tips and pictures, and connects it last. Every connection is queued, so a
 * notice is handled only after the button's own event has returned. ComputeLayout gives fixed
 * places for the small or large screen class and is applied on each resize, while ShowModeDate
 * shows or hides buttons for the view mode. A changed date range is written into the settings
 * before RangeChanged is emitted.
 */
#include "views/CTitleWnd.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDateRange.h"
#include "controls/CBtnMonth.h"
#include "controls/CBtnYear.h"
#include "controls/CImageBtn.h"
#include "model/CalendarStore.h"
#include "model/LanguageModule.h"
#include "model/TextId.h"
#include "model/ViewState.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/Images.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

// With tab focus only, the buttons take keyboard focus by tabbing but not by a click.
template <class Button>
Button* MakeButton(Button* button, const QString& name)
{
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

CTitleWnd::Layout CTitleWnd::ComputeLayout(int width, bool large)
{
    // In both sizes the date-range picker spans the same width as today through year (0 to 164
    // small, 0 to 310 large). This works because it is shown only in the List view, where those
    // buttons are hidden.
    Layout layout;
    if (large) {
        layout.today = QRect(0, 2, 40, 40);
        layout.back = QRect(40, 2, 40, 40);
        layout.forward = QRect(80, 2, 40, 40);
        layout.month = QRect(120, 2, 95, 40);
        layout.year = QRect(215, 2, 95, 40);
        layout.dateRange = QRect(0, 2, 310, 40);
        layout.category = QRect(310, 2, 170, 40);
    } else {
        layout.today = QRect(0, 1, 20, 20);
        layout.back = QRect(20, 1, 20, 20);
        layout.forward = QRect(40, 1, 20, 20);
        layout.month = QRect(60, 1, 52, 20);
        layout.year = QRect(112, 1, 52, 20);
        layout.dateRange = QRect(0, 1, 164, 20);
        layout.category = QRect(164, 1, 76, 20);
    }
    // The fixed places were made for a handheld's screen width; in a wider
    // window the category picker takes the rest of the bar, so long category
    // names fit.
    layout.category.setWidth(std::max(layout.category.width(), width - layout.category.left()));
    return layout;
}

// The bar holds the context by reference, and the category and date-range pickers are handed its
// store and settings, so the context must outlive the bar.
CTitleWnd::CTitleWnd(ViewContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("titleWnd"));

    m_today = MakeButton(new CImageBtn(kTodayId, this), QStringLiteral("todayButton"));
    m_back = MakeButton(new CImageBtn(kBackId, this), QStringLiteral("backButton"));
    m_forward = MakeButton(new CImageBtn(kForwardId, this), QStringLiteral("forwardButton"));
    m_month = MakeButton(new CBtnMonth(kMonthId, this), QStringLiteral("monthButton"));
    m_year = MakeButton(new CBtnYear(kYearId, this), QStringLiteral("yearButton"));
    m_category = MakeButton(new CBtnCate(kCategoryId, context.planner.store, true, this),
                            QStringLiteral("categoryButton"));
    m_dateRange = MakeButton(new CBtnDateRange(kDateRangeId, context.planner.settings, this),
                             QStringLiteral("dateRangeButton"));
    // Names for a screen reader: three of the buttons show only a picture,
    // the others a value that says nothing without what it is.
    m_today->setAccessibleName(GetText(TextId::Today));
    m_back->setAccessibleName(QStringLiteral("Previous"));
    m_forward->setAccessibleName(QStringLiteral("Next"));
    m_month->setAccessibleName(QStringLiteral("Month"));
    m_year->setAccessibleName(QStringLiteral("Year"));
    m_category->setAccessibleName(QStringLiteral("Category"));
    m_dateRange->setAccessibleName(QStringLiteral("Date Range"));
    m_today->setAccessibleDescription(QStringLiteral("Go to today"));
    m_back->setAccessibleDescription(QStringLiteral("Previous month or week"));
    m_forward->setAccessibleDescription(QStringLiteral("Next month or week"));
    ApplyFonts();

    // These are the starting values until the main view's first ShowModeDate: month 1 of the
    // current year, all categories, and an empty range that stays hidden until the List view.
    m_month->SetMonth(1);
    m_year->SetYear(YearOf(Today()));
    m_category->SetCategory(CalendarStore::kAllCategories);
    m_dateRange->SetRange(kNoDate, kNoDate);
    m_dateRange->hide();
    SetToolTips();
    LoadImages();
    ConnectButtons();
}

void CTitleWnd::ConnectButtons()
{
    // Every button posts its notices.
    constexpr auto posted = Qt::QueuedConnection;
    // Today sends kNoDate with the Today code and leaves finding the date to the receiver.
    connect(m_today, &COwnerButton::Clicked, this, [this] { emit NavigateRequested(kNoDate, NavigateCode::Today); },
            posted);
    connect(m_back, &COwnerButton::Clicked, this, [this] { Step(false); }, posted);
    connect(m_forward, &COwnerButton::Clicked, this, [this] { Step(true); }, posted);
    // A chosen month keeps the year picker's year and asks for day 1. Picking month 3 while the
    // year picker shows Y asks for day 1 of month 3 in Y.
    connect(m_month, &CBtnMonth::MonthChosen, this, [this](int month) {
        emit NavigateRequested(MakeDate(m_year->Year(), month, 1), NavigateCode::ToDate);
    }, posted);
    connect(m_year, &CBtnYear::YearChosen, this, [this](int year) {
        emit NavigateRequested(MakeDate(year, m_month->Month(), 1), NavigateCode::ToDate);
    }, posted);
    // Category choices and category-list edits are passed on as the bar's own signals.
    connect(m_category, &CBtnCate::CategoryChosen, this, &CTitleWnd::CategorySelected, posted);
    connect(m_category, &CBtnCate::CategoryListEdited, this, &CTitleWnd::RefreshRequested, posted);
    connect(m_dateRange, &CBtnDateRange::RangeChanged, this, &CTitleWnd::OnDateRangeChanged, posted);
}

void CTitleWnd::ApplyFonts()
{
    const QFont& font = m_context.fonts.Ctrl();
    setFont(font);
    // All seven buttons take the control font, matching the bar.
    for (QWidget* button : std::initializer_list<QWidget*>{m_today, m_back, m_forward, m_month, m_year, m_category,
                                                            m_dateRange})
        button->setFont(font);
}

void CTitleWnd::SetToolTips()
{
    m_today->setToolTip(GetText(TextId::Today));
    m_month->setToolTip(GetText(TextId::TabMonth));
    m_year->setToolTip(GetText(TextId::SelectYear));
    m_category->setToolTip(GetText(TextId::ColumnCategory));
    m_dateRange->setToolTip(GetText(TextId::StartDate) + QStringLiteral(" \u2013 ") + GetText(TextId::EndDate));
}

void CTitleWnd::LoadImages()
{
    const bool large = ScreenClass::IsLarge();
    m_today->SetImage(Images::NavImage(Images::NavButton::Today, large));
    m_back->SetImage(Images::NavImage(Images::NavButton::Back, large));
    m_forward->SetImage(Images::NavImage(Images::NavButton::Forward, large));
}

void CTitleWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize to zero height leaves the buttons where they were.
    if (event->size().height() == 0)
        return;
    // Places are recomputed from the new width each time, because the category picker's width
    // depends on it.
    const Layout layout = ComputeLayout(event->size().width(), ScreenClass::IsLarge());
    m_today->setGeometry(layout.today);
    m_back->setGeometry(layout.back);
    m_forward->setGeometry(layout.forward);
    m_month->setGeometry(layout.month);
    m_year->setGeometry(layout.year);
    m_dateRange->setGeometry(layout.dateRange);
    m_category->setGeometry(layout.category);
}

void CTitleWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the background is painted here; the buttons draw themselves.
    painter.fillRect(rect(), ColorFromRef(kBackground));
}

// ---- What the main view tells the bar

void CTitleWnd::ShowModeDate(int mode, PackedDate date)
{
    // Any mode other than List, Month and Week, such as No Date, shows only today among these
    // buttons. The category picker's visibility is not touched here.
    const bool list = mode == ViewState::List;
    const bool dated = mode == ViewState::Month || mode == ViewState::Week;
    m_dateRange->setVisible(list);
    m_today->setVisible(!list);
    m_back->setVisible(dated);
    m_forward->setVisible(dated);
    m_month->setVisible(dated);
    m_year->setVisible(dated);
    // The month and year pickers and the step tool tips change only in the dated modes; otherwise
    // the date is not used.
    if (dated) {
        m_month->SetMonth(MonthOf(date));
        m_year->SetYear(YearOf(date));
        const bool week = mode == ViewState::Week;
        m_back->setToolTip(GetText(week ? TextId::LastWeek : TextId::LastMonth));
        m_forward->setToolTip(GetText(week ? TextId::NextWeek : TextId::NextMonth));
    }
}

void CTitleWnd::RefreshRange()
{
    const Settings& settings = m_context.planner.settings;
    m_dateRange->SetRange(settings.AgendaStartDate(), settings.AgendaEndDate());
}

void CTitleWnd::RefreshCategory()
{
    m_category->SetCategory(m_context.planner.store.CategorySelection());
    // The explicit update() is what sets this apart from SetCategory.
    m_category->update();
}

void CTitleWnd::SetCategory(qint32 category)
{
    m_category->SetCategory(category);
}

// ---- The buttons' notices

void CTitleWnd::Step(bool forward)
{
    // The mode is read from the view state when the click is handled, not from the last
    // ShowModeDate.
    const bool week = m_context.planner.view.ViewMode == ViewState::Week;
    const NavigateCode how = week ? (forward ? NavigateCode::NextWeek : NavigateCode::PrevWeek)
                                  : (forward ? NavigateCode::NextMonth : NavigateCode::PrevMonth);
    emit NavigateRequested(kNoDate, how);
}

void CTitleWnd::OnDateRangeChanged(PackedDate start, PackedDate end, int controlId)
{
    // Range notices from any other control id are ignored.
    if (controlId != kDateRangeId)
        return;
    Settings& settings = m_context.planner.settings;
    // An unchanged range returns here, so no RangeChanged is emitted and the selected date stays
    // as it was.
    if (start == settings.AgendaStartDate() && end == settings.AgendaEndDate())
        return;
    settings.SetAgendaStartDate(start);
    settings.SetAgendaEndDate(end);
    // The selected date is read back from the settings after the write, so it takes whatever start
    // the settings now hold; only then is the main view told.
    m_context.planner.view.SelectedDate = settings.AgendaStartDate();
    emit RangeChanged();
}
