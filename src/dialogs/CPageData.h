#pragma once

#include "dialogs/CPropertyPage.h"

#include <functional>

class QCheckBox;
class QPushButton;

// The Data page: the backup copy before saving, and two actions that take
// effect at once, whatever the sheet ends with: restoring the data file
// association and deleting every completed task.
class CPageData : public CPropertyPage
{
    Q_OBJECT

public:
    enum ControlId : int {
        kBackupId = 1091,
        kRestoreAssociationId = 1089,
        kClearCompleteId = 1010,
    };

    // Restores the file association; true when it was written.
    using RestoreAssociation = std::function<bool()>;

    CPageData(ViewContext& context, RestoreAssociation restoreAssociation, QWidget* parent = nullptr);

    QCheckBox* Backup() const { return m_backup; }
    QPushButton* RestoreAssociationButton() const { return m_restore; }
    QPushButton* ClearCompleteButton() const { return m_clearComplete; }

    // Whether "Clear Complete" deleted the completed tasks.
    bool CompletedTasksDeleted() const { return m_completedDeleted; }

    // The buttons' work.
    void RestoreFileAssociation();
    void ClearComplete();

    void Apply(Settings& settings) override;
    int MinimumWidth(bool large) const override;

protected:
    int LayoutPage(int width, bool large) override;

private:
    RestoreAssociation m_restoreAssociation;
    QCheckBox* m_backup;
    QPushButton* m_restore;
    QPushButton* m_clearComplete;
    bool m_completedDeleted = false;
};
