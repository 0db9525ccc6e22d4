#include "dialogs/CDlgDayNote.h"

#include "controls/CStaticClr.h"
#include "controls/CTabEditClr.h"
#include "model/DateFormat.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"

CDlgDayNote::CDlgDayNote(ViewContext& context, PackedDate date, DayMark& mark, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_date(date), m_mark(mark)
{
    setObjectName(QStringLiteral("CDlgDayNote"));
    setWindowTitle(QStringLiteral("Day Note"));
    Planner& planner = context.planner;

    m_holidayId = planner.holidays.Find(date);
    if (m_holidayId >= 0)
        m_holidayName = planner.holidays.Get(m_holidayId).Name;

    m_note = new CTabEditClr(kNoteId, planner.settings, this);
    m_note->setFont(context.fonts.Note());
    m_note->SetWordWrap(planner.settings.WordWrap());
    m_note->SetText(mark.Note);
    m_note->moveCursor(QTextCursor::End);
    m_note->setAccessibleName(GetText(TextId::Note));

    const QString prefix = GetText(TextId::DailyNote) + QStringLiteral(" - ");
    if (m_holidayId >= 0)
        m_bannerText = prefix + FormatDateShown(date) + QStringLiteral(" (") + m_holidayName + QStringLiteral(")");
    else
        m_bannerText = prefix + FormatDateRelative(date, true);
    SetBanner(m_bannerText);
    Banner()->setToolTip(m_bannerText);
    RaiseInputPanel();
    m_note->setFocus();
}

int CDlgDayNote::BannerTextRoom() const
{
    // The banner's own margins around its text.
    return Banner()->width() - 2 * kBannerTextMargin;
}

void CDlgDayNote::LayoutControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int h = size.height();
    // A long holiday name on a narrow screen: the banner ends in "..." rather
    // than cut, and its tip shows it whole.
    const QFontMetrics metrics = Banner()->fontMetrics();
    const int room = BannerTextRoom();
    SetBanner(metrics.horizontalAdvance(m_bannerText) <= room ? m_bannerText
                                                               : metrics.elidedText(m_bannerText, Qt::ElideRight, room));
    // A screen reader reads the whole banner, not the shortened one.
    Banner()->setAccessibleName(m_bannerText);
    if (large)
        m_note->setGeometry(4, 48, std::max(0, w - 8), std::max(0, h - 52));
    else
        m_note->setGeometry(2, 24, std::max(0, w - 4), std::max(0, h - 26));
}

QSize CDlgDayNote::LayoutMinimumSize(bool large) const
{
    // A few lines of the note.
    const int lines = 3 * m_note->fontMetrics().lineSpacing() + 2 * int(m_note->document()->documentMargin()) +
                      2 * m_note->frameWidth();
    // In the large layout the banner's text fits whole.
    const int banner = large ? Banner()->fontMetrics().horizontalAdvance(m_bannerText) + 2 * kBannerTextMargin : 0;
    return {banner, (large ? 52 : 26) + lines};
}

void CDlgDayNote::OnOk()
{
    m_mark.Note = m_note->Text();
    CDlgBase::OnOk();
}
