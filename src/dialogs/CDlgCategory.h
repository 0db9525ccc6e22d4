#pragma once

#include "dialogs/CDlgBase.h"
#include "model/CategoryList.h"

class CBtnColor;
class CCateListCtrl;
class CEditClr;
class QLabel;
class QPushButton;

// The category editor: names, colours and the order of the categories, on a
// private copy of the list that the caller commits on OK. The first
// category (the default one) can only be recoloured: it keeps its name, its
// place at the top and its existence. Deleting a category says how many
// tasks use it; those tasks go to the default category when the caller
// commits the copy.
class CDlgCategory : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kNameLabelId = 1131,
        kNameFieldId = 1043,
        kColorLabelId = 1132,
        kColorButtonId = 1040,
        kAddId = 1014,
        kModifyId = 1018,
        kDeleteId = 1016,
        kUpId = 1019,
        kDownId = 1021,
        kListLabelId = 1133,
        kListId = 1041,
    };
    // The list's column widths are kept under this name.
    static constexpr QStringView kListName = u"CateList";

    CDlgCategory(ViewContext& context, const CategoryList& categories, QWidget* parent = nullptr);

    // Runs the editor on categories; true when it ended with OK and changed
    // the list, which categories then holds. addedLast (when given) gets the
    // category added last while the editor was open (0 for none).
    static bool Edit(ViewContext& context, CategoryList& categories, qint32* addedLast, QWidget* parent);

    // The private copy the editor works on.
    const CategoryList& Categories() const { return m_categories; }
    bool Changed() const { return m_changed; }
    qint32 AddedLast() const { return m_addedLast; }

    CEditClr* NameField() const { return m_name; }
    QLabel* NameLabel() const { return m_nameLabel; }
    CBtnColor* ColorButton() const { return m_color; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ModifyButton() const { return m_modify; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    CCateListCtrl* List() const { return m_list; }

    // The buttons' work.
    void Add();
    void Modify();
    void Delete();
    void MoveUp();
    void MoveDown();

protected:
    void LayoutControls(const QSize& size, bool large) override;
    void OnOk() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSelectionChanged(int row);
    // CBtnColor's 0x417: the selected category takes the colour at once.
    void OnColorChanged(int controlId, quint32 color);
    void Move(bool up);
    void ShowRefusal(const QString& text);
    void FocusName();

    CategoryList m_categories;
    bool m_changed = false;
    qint32 m_addedLast = 0;

    QLabel* m_nameLabel;
    CEditClr* m_name;
    QLabel* m_colorLabel;
    CBtnColor* m_color;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
    QLabel* m_listLabel;
    CCateListCtrl* m_list;
};
