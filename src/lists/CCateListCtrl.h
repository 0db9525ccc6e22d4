#pragma once

#include "lists/CCustomListCtrl.h"

class CategoryList;

// A report list of categories (the category editor): each row's item data
// is a category index of the list shown. Column 0 is the name in the
// category's colour, column 1 a swatch of the colour; a row whose category
// is gone paints empty cells.
class CCateListCtrl : public CCustomListCtrl
{
    Q_OBJECT

public:
    CCateListCtrl(ViewContext& context, int controlId, QWidget* parent = nullptr);

    // The list the rows refer to; it must outlive the control.
    void SetCategories(const CategoryList* categories) { m_categories = categories; }
    const CategoryList* Categories() const { return m_categories; }
    // One row per category in display order, the selection cleared.
    void Fill();
    // The swatch of column 1 inside a cell.
    static QRect SwatchRect(const QRect& cell) { return cell.adjusted(3, 2, -3, -2); }

protected:
    void DrawCell(QPainter& painter, const QRect& cell, qint32 item, int column, bool selected) const override;

private:
    const CategoryList* m_categories = nullptr;
};
