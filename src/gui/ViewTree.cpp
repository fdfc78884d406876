// The project tree's window: items mirrored from the core, the mouse road and
// the right-click menus.
#include "gui/ViewTree.h"

#include "dialogs/QtText.h"
#include "gui/Icons.h"
#include "gui/PopupMenu.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/project/Mnu.h"
#include "model/project/PrjData.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/seams/FrameViews.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>

#include <map>

namespace orv {

namespace {

// Images 0..13 of the tree, as icon resources.
QIcon TreeIcon(int image)
{
    // An image outside 0..13 falls back to the table's first entry.
    static constexpr int kImages[] = {144, 137, 133, 141, 132, 143, 142, 135, 140, 139, 191, 130, 134, 236};
    const int id = image >= 0 && image < static_cast<int>(std::size(kImages)) ? kImages[image] : 144;
    return ResourceIcon(id);
}

} // namespace

class CViewTree::Hooked final : public CViewTreeCore {
public:
    // Relays the core's changes to the tree's rebuilds.
    Hooked(CFrameCore& core, CViewLstCore& lst, CViewTree& view) : CViewTreeCore(core, lst), m_view(view) {}

protected:
    void ItemsChanged() override { m_view.ItemsChanged(); }
    void MenusChanged() override { m_view.MenusChanged(); }

private:
    CViewTree& m_view;
};

CViewTree::CViewTree(CFrameCore& core, CViewLstCore& lst, QWidget* parent)
    : QTreeWidget(parent), m_frameCore(core), m_lst(lst), m_core(std::make_unique<Hooked>(core, lst, *this))
{
    setObjectName(QStringLiteral("paneTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    // Empty until its owner shows what the start loaded: building it here
    // as well would build the tree twice at start.
    core.SetViewTree(m_core.get());
}

CViewTree::~CViewTree()
{
    // Unregisters only while the frame core still holds this tree's core.
    if (m_frameCore.GetViewTree() == m_core.get())
        m_frameCore.SetViewTree(nullptr);
}

CViewTreeCore& CViewTree::Core()
{
    return *m_core;
}

void CViewTree::ItemsChanged()
{
    // Each rebuild starts from nothing; the Menus node's children come only from MenusChanged.
    clear();
    // The items are filled before the tree holds them: an item the tree
    // holds tells the view of each text, icon and role given to it.
    std::map<TreeNode, QTreeWidgetItem*> made;
    QList<QTreeWidgetItem*> roots;
    // A parent must come before its children: an item whose parent was not made yet is dropped,
    // and with it everything below it. A node met twice makes later children attach to its newest
    // item.
    for (const TreeItem& item : m_core->Items()) {
        QTreeWidgetItem* w = nullptr;
        if (item.node == TreeNode::Root) {
            w = new QTreeWidgetItem;
            roots.append(w);
            // Root items take the core's root text; the others a language string when stringId is
            // nonzero, else their code page 1252 literal.
            w->setText(0, QString::fromStdString(m_core->RootText()));
        } else {
            const auto parent = made.find(item.parent);
            if (parent == made.end())
                continue;
            w = new QTreeWidgetItem(parent->second);
            w->setText(0, item.stringId != 0 ? LangText(item.stringId) : FromCp1252(item.literal));
        }
        w->setIcon(0, TreeIcon(item.image));
        w->setData(0, kRoleNode, static_cast<int>(item.node));
        made[item.node] = w;
    }
    addTopLevelItems(roots);
    // Only the first top-level item opens.
    if (QTreeWidgetItem* root = topLevelItem(0))
        root->setExpanded(true);
}

QTreeWidgetItem* CViewTree::ItemOf(TreeNode node) const
{
    // A depth-first walk over every item, so the cost grows with the tree. The const_cast is
    // needed only because the iterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<CViewTree*>(this)); *it != nullptr; ++it)
        if ((*it)->data(0, kRoleNode).toInt() == static_cast<int>(node))
            return *it;
    return nullptr;
}

QTreeWidgetItem* CViewTree::MenuItemAt(int menuIdx) const
{
    QTreeWidgetItem* menus = ItemOf(TreeNode::Menus);
    // An index outside the Menus node's children, or a tree without that node, gives null.
    return menus != nullptr && menuIdx >= 0 && menuIdx < menus->childCount() ? menus->child(menuIdx) : nullptr;
}

void CViewTree::MenusChanged()
{
    QTreeWidgetItem* menus = ItemOf(TreeNode::Menus);
    if (menus == nullptr)
        return;
    // The old menu items are taken out of the tree and then deleted.
    qDeleteAll(menus->takeChildren());
    const CPrjData* prj = GetPrjData();
    const CPrjMnuList* list = prj != nullptr ? prj->GetMnuList() : nullptr;
    const std::vector<std::string>& texts = m_core->MenuTexts();
    // Filled before the tree holds them, as the whole tree is.
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* w = new QTreeWidgetItem;
        items.append(w);
        w->setText(0, FromCp437(texts[i]));
        w->setIcon(0, TreeIcon(CViewTreeCore::kMenuImage));
        w->setData(0, kRoleNode, static_cast<int>(TreeNode::MenuItem));
        w->setData(0, kRoleMenuIdx, static_cast<int>(i));
        const int index = static_cast<int>(i);
        // The menu number is set only where the project's menu list has an entry at that index;
        // otherwise the role stays invalid.
        if (list != nullptr && index < list->GetCount())
            w->setData(0, kRoleMenuNum, list->ItemAt(index)->GetNum());
    }
    menus->addChildren(items);
}

bool CViewTree::OnIconOrLabel(const QTreeWidgetItem* item, const QPoint& pos) const
{
    if (item == nullptr)
        return false;
    const QRect rect = visualItemRect(item);
    const int labelWidth = fontMetrics().horizontalAdvance(item->text(0));
    // The cell starts with the icon, then a small gap and the label.
    const int right = rect.left() + iconSize().width() + 8 + labelWidth;
    return rect.contains(pos) && pos.x() <= right;
}

void CViewTree::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    const auto node = [](const QTreeWidgetItem* w) { return static_cast<TreeNode>(w->data(0, kRoleNode).toInt()); };
    const auto menuIdx = [](const QTreeWidgetItem* w) {
        const QVariant idx = w->data(0, kRoleMenuIdx);
        // Items without a menu index, all but menu items, give -1.
        return idx.isValid() ? idx.toInt() : -1;
    };
    // A right click never reaches the base class, so Qt changes no selection of its own.
    if (event->button() == Qt::RightButton) {
        event->accept();
        // A right click beside the icon and label is swallowed and does nothing.
        if (!OnIconOrLabel(item, event->position().toPoint()))
            return;
        setCurrentItem(item);
        const TreeNode clicked = node(item);
        const int idx = menuIdx(item);
        const std::vector<LstMenuItem> items = m_core->RightClick(clicked, idx);
        if (!items.empty()) {
            CPopupMenu menu;
            for (const LstMenuItem& entry : items)
                menu.AddItem(static_cast<int>(entry.id), entry.enabled);
            const QPoint global = event->globalPosition().toPoint();
            const int id = menu.Track(global.x(), global.y(), this);
            if (id != 0)
                m_core->RunCommand(static_cast<uint32_t>(id));
        }
        // The right-clicked item is unmarked after the menu, whether or not a command ran.
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    // The base class runs first, so expanding and Qt's highlight still follow any left click; only
    // a click on the icon or label selects in the core.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && item != nullptr && OnIconOrLabel(item, event->position().toPoint()))
        m_core->Select(node(item), menuIdx(item));
}

void CViewTree::paintEvent(QPaintEvent* event)
{
    LogLine(100, "CViewTree::OnDraw");
    QTreeWidget::paintEvent(event);
}

void CViewTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Focus on the tree activates the list core, not the tree's own.
    m_lst.Activated();
}

} // namespace orv
