/*
 * Builds the Data page's three controls and wires its two buttons to actions that take effect at
 * once. One restores the file association through the callback given at construction; the other
 * deletes completed tasks from the store after a Yes. Only the backup check box waits for Apply,
 * which copies it into Settings. LayoutPage stacks the three controls in one column, and
 * MinimumWidth keeps both button texts whole.
 */
#include "dialogs/CPageData.h"

#include "dialogs/DialogControls.h"
#include "model/CalendarStore.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

CPageData::CPageData(ViewContext& context, RestoreAssociation restoreAssociation, QWidget* parent)
    : CPropertyPage(context, GetText(TextId::PageData), parent), m_restoreAssociation(std::move(restoreAssociation))
{
    setObjectName(QStringLiteral("CPageData"));
    m_backup = MakeCheckBox(QStringLiteral("Create &backup file on saving"), kBackupId,
                            context.planner.settings.Backup());
    m_restore = MakePushButton(QStringLiteral("Restore &File Association"), kRestoreAssociationId, this);
    m_clearComplete = MakePushButton(QStringLiteral("&Clear Complete"), kClearCompleteId, this);
    // With no callback the button stays disabled, and RestoreFileAssociation also returns early in
    // that case.
    m_restore->setEnabled(bool(m_restoreAssociation));
    connect(m_restore, &QPushButton::clicked, this, &CPageData::RestoreFileAssociation);
    connect(m_clearComplete, &QPushButton::clicked, this, &CPageData::ClearComplete);
}

void CPageData::RestoreFileAssociation()
{
    if (!m_restoreAssociation)
        return;
    UserPrompts& prompts = Context().planner.prompts;
    bool restored = false;
    {
        // The WaitCursor object is destroyed at the end of this block, before either message is
        // shown.
        WaitCursor wait(prompts);
        restored = m_restoreAssociation();
    }
    // A failure is said too: the button would otherwise seem to do nothing.
    if (restored)
        prompts.ShowMessage(GetText(TextId::AssociationRestored), QString(), UserPrompts::OkOnly,
                            UserPrompts::Information);
    else
        prompts.ShowMessage(GetText(TextId::AssociationNotRestored), GetText(TextId::Error), UserPrompts::OkOnly,
                            UserPrompts::Error);
}

void CPageData::ClearComplete()
{
    Planner& planner = Context().planner;
    // Any answer other than Yes leaves the store untouched and the flag unset.
    if (planner.prompts.ShowMessage(GetText(TextId::ClearCompleteQuestion), QString(), UserPrompts::YesNo,
                                    UserPrompts::Question) != UserPrompts::Yes)
        return;
    planner.store.DeleteCompletedTasks();
    // Set only here and never cleared, so it reports whether any press of the button deleted
    // tasks.
    m_completedDeleted = true;
}

void CPageData::Apply(Settings& settings)
{
    settings.SetBackup(m_backup->isChecked());
}

int CPageData::MinimumWidth(bool large) const
{
    // The buttons' texts stay whole.
    const int text = std::max(TextWidth(*m_restore, m_restore->text()), TextWidth(*m_clearComplete, m_clearComplete->text()));
    // A margin on both sides of the wider text: texts of 150 and 120 pixels give 150 + 24 = 174 on
    // the small screen and 150 + 48 = 198 on the large.
    return text + (large ? 24 + 24 : 12 + 12);
}

int CPageData::LayoutPage(int width, bool large)
{
    // The large layout doubles every figure of the small one. The returned height is the last
    // button's bottom plus a gap: 100 + 40 + 4 = 144, and 50 + 20 + 2 = 72.
    if (large) {
        m_backup->setGeometry(12, 16, width - 24, 36);
        m_restore->setGeometry(12, 56, width - 24, 40);
        m_clearComplete->setGeometry(12, 100, width - 24, 40);
        return 144;
    }
    m_backup->setGeometry(6, 8, width - 12, 18);
    m_restore->setGeometry(6, 28, width - 12, 20);
    m_clearComplete->setGeometry(6, 50, width - 12, 20);
    return 72;
}
