/*
 * Edits a year as text in a single-line field. ParseYear reads only the field's leading number,
 * and both the step buttons and OnOk use it, so anything after the digits is ignored. ShowYear
 * writes a number back as text. "<" and ">" parse the field, step by one within limits and rewrite
 * it. "Current" writes this year, and Enter in the field presses OK.
 */
#include "dialogs/CDlgSelYear.h"

#include "controls/CEditClr.h"
#include "dialogs/DialogControls.h"
#include "model/PackedDate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <limits>

CDlgSelYear::CDlgSelYear(ViewContext& context, int year, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_year(year)
{
    setObjectName(QStringLiteral("CDlgSelYear"));
    setWindowTitle(QStringLiteral("Select Year"));
    SetBanner(QStringLiteral("Select Year"));

    m_edit = new CEditClr(kYearId, context.planner.settings, CEditClr::Kind::SingleLine, this);
    m_label = MakeLabel(QStringLiteral("&Year:"), kYearLabelId, m_edit, this);
    m_prev = MakePushButton(QStringLiteral("<"), kPrevId, this);
    m_next = MakePushButton(QStringLiteral(">"), kNextId, this);
    m_current = MakePushButton(QStringLiteral("&Current"), kCurrentId, this);
    setTabOrder(m_edit, m_prev);
    setTabOrder(m_prev, m_next);
    setTabOrder(m_next, m_current);

    connect(m_prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(m_current, &QPushButton::clicked, this, [this] { ShowYear(YearOf(Today())); });

    ShowYear(year);
    RaiseInputPanel();
    m_edit->setFocus();
    m_edit->selectAll();
}

int CDlgSelYear::ParseYear(const QString& text)
{
    // As the C library reads a long: blanks, a sign, then the digits there are.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // kLimit is one past the int maximum, so the value saturates there and value * 10 cannot
    // overflow 64 bits. Negating it gives exactly the int minimum: "-2147483648" yields kLimit,
    // then INT_MIN.
    constexpr qint64 kLimit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = std::min(kLimit, value * 10 + (text.at(i).unicode() - u'0'));
    value = negative ? -value : value;
    // The clamp only bites on the positive side. "99999999999" saturates at kLimit and ends as
    // INT_MAX. Text with no digits, or only a sign, gives 0.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CDlgSelYear::ShowYear(qint64 year)
{
    m_edit->SetText(QString::number(year));
}

void CDlgSelYear::Step(int by)
{
    const int year = ParseYear(m_edit->Text());
    // Back works down to 0 and does nothing from 0 or below. Forward stops at INT_MAX. The qint64
    // sums cannot overflow at either end.
    if (by < 0 && year >= 1)
        ShowYear(qint64(year) - 1);
    else if (by > 0 && year != std::numeric_limits<int>::max())
        ShowYear(qint64(year) + 1);
}

void CDlgSelYear::LayoutControls(const QSize& size, bool large)
{
    // One row under the banner: "Year:", "<", the field, ">"; "Current" below.
    const int top = BannerHeight(large) + (large ? 12 : 6);
    const int rowH = large ? 40 : 20;
    const int gap = large ? 4 : 2;
    const int margin = large ? 4 : 2;
    const int labelW = m_label->sizeHint().width() + 4;
    const int arrowW = rowH;
    // The field is at least FieldWidth, or 96/160 pixels if that is more, but shrinks to whatever
    // the label, both arrows and the gaps leave. It is never below 0.
    const int fieldW = std::max(0, std::min(std::max(FieldWidth(), large ? 160 : 96),
                                            size.width() - 2 * margin - labelW - 2 * arrowW - 3 * gap));
    int x = margin;
    m_label->setGeometry(x, top, labelW, rowH);
    x += labelW + gap;
    m_prev->setGeometry(x, top, arrowW, rowH);
    x += arrowW + gap;
    m_edit->setGeometry(x, top, fieldW, rowH);
    x += fieldW + gap;
    m_next->setGeometry(x, top, arrowW, rowH);
    // "Current" starts under "<" and is at least as wide as the field.
    const int currentW = std::max(m_current->sizeHint().width(), fieldW);
    m_current->setGeometry(margin + labelW + gap, top + rowH + (large ? 12 : 6), currentW, rowH);
}

int CDlgSelYear::FieldWidth() const
{
    // Room for the longest text ParseYear can yield, the int minimum with its sign, plus the
    // document margins, the frame and 4 pixels.
    return m_edit->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) +
           2 * int(m_edit->document()->documentMargin()) + 2 * m_edit->frameWidth() + 4;
}

QSize CDlgSelYear::LayoutMinimumSize(bool large) const
{
    // The widest year the field takes, and "Current" below.
    const int margin = large ? 4 : 2;
    const int gap = large ? 4 : 2;
    const int rowH = large ? 40 : 20;
    // This is the same sum LayoutControls lays out, so at this width the field gets exactly
    // FieldWidth.
    const int width = 2 * margin + m_label->sizeHint().width() + 4 + 2 * rowH + 3 * gap + FieldWidth();
    const int top = BannerHeight(large) + (large ? 12 : 6);
    // The banner, the gap, two rows with the gap between them, then the bottom margin.
    return {width, top + 2 * rowH + (large ? 12 : 6) + margin};
}

QSize CDlgSelYear::LayoutSizeHint(bool large) const
{
    return large ? QSize(480, 200) : QSize(240, 100);
}

void CDlgSelYear::OnOk()
{
    // Whatever parses is taken, so "42abc" gives 42.
    m_year = ParseYear(m_edit->Text());
    CDlgBase::OnOk();
}

void CDlgSelYear::keyPressEvent(QKeyEvent* event)
{
    // Enter in the field takes the year.
    if (!PressOkOnEnter(*this, *event))
        CDlgBase::keyPressEvent(event);
}
