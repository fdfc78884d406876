/*
 * Tests the menu model: menus made of numbered nodes that link to other nodes by number in four
 * directions and may be flagged as start nodes, node lists that search, delete and renumber those
 * nodes, and menu lists keyed by number and name. MakeMenu adds every node through InsNode, so the
 * menu owns them and the tests reach them through GetSubList. An operator text counts the nodes
 * that show it. A node adds a use when it is given a text and releases that use when it changes
 * text, is deleted or is destroyed. The tests check these counts after each step.
 */
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// The fields follow the node constructor's order: node number, the left, right, down and up links,
// and the start flag. A link of 0 leads nowhere.
struct NodeRow {
    uint8_t num, left, right, down, up, start;
};

// A menu of the given nodes, all showing one text.
std::unique_ptr<CPrjMnu> MakeMenu(const std::vector<NodeRow>& nodes, CPrjOpTxt* text = nullptr)
{
    // Every test menu gets the same number, name and option word, so only the nodes differ between
    // cases.
    auto menu = std::make_unique<CPrjMnu>(1, "M", 0x30FF);
    for (const NodeRow& n : nodes)
        EXPECT_TRUE(menu->InsNode(new CPrjMnuNode(n.num, n.left, n.right, n.down, n.up, text, n.start)));
    return menu;
}

// The numbers come back in list order, and the expectations below rely on that order being
// ascending by number.
std::vector<int> NodeNumbers(const CPrjMnuNodeList& list)
{
    std::vector<int> nums;
    for (int i = 0; i < list.GetCount(); ++i)
        nums.push_back(list.ItemAt(i)->GetNum());
    return nums;
}

// Collects menu numbers in list order, which is ascending by number.
std::vector<int> MenuNumbers(const CPrjMnuList& list)
{
    std::vector<int> nums;
    for (int i = 0; i < list.GetCount(); ++i)
        nums.push_back(list.ItemAt(i)->GetNum());
    return nums;
}

TEST(Menu, FindUnreachableFollowsLinksFromEveryStartNode)
{
    struct Case {
        const char* what;
        std::vector<NodeRow> nodes;
        int unreachable; // 0: every node reached
    };
    // Links are followed from every start node, one way only. In "a link back does not reach",
    // node 2 points at node 1, but nothing points at 2. A link to a number with no node, such as
    // 9, is skipped. With no start flag set, the first node in the list is itself reported, even
    // though 3 and 5 link to each other.
    const Case cases[] = {
        {"chain misses node 4", {{1, 0, 2, 0, 0, 1}, {2, 0, 0, 3, 0, 0}, {3, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}}, 4},
        {"node 3 leads up to 4", {{1, 0, 2, 0, 0, 1}, {2, 0, 0, 3, 0, 0}, {3, 0, 0, 0, 4, 0}, {4, 0, 0, 0, 0, 0}}, 0},
        {"links to no node and 0 are ignored", {{1, 9, 0, 0, 0, 1}, {2, 0, 0, 0, 1, 0}}, 2},
        {"no start node gives the first node", {{3, 0, 5, 0, 0, 0}, {5, 3, 0, 0, 0, 0}}, 3},
        {"two start nodes", {{1, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0}, {3, 2, 0, 0, 0, 1}}, 0},
        {"a link back does not reach", {{1, 0, 0, 0, 0, 1}, {2, 1, 0, 0, 0, 0}}, 2},
        {"a cycle behind the start", {{1, 2, 0, 0, 0, 1}, {2, 0, 3, 0, 0, 0}, {3, 0, 0, 2, 0, 0}}, 0},
        {"node 255 by a long way", {{1, 0, 0, 0, 200, 1}, {200, 255, 0, 0, 0, 0}, {255, 0, 0, 0, 0, 0}}, 0},
        {"no nodes", {}, 0},
    };
    for (const Case& c : cases) {
        auto menu = MakeMenu(c.nodes);
        const CPrjMnuNode* found = menu->GetSubList()->FindUnreachable();
        // A null result means every node was reached and maps to 0, so the empty menu expects 0 as
        // well.
        EXPECT_EQ(found ? found->GetNum() : 0, c.unreachable) << c.what;
    }
}

TEST(Menu, FindStartAndFindByNum)
{
    // Nodes 4 and 6 are both flagged as start nodes, and FindStart must give 4, the first in
    // number order.
    auto menu = MakeMenu({{2, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 1}, {6, 0, 0, 0, 0, 1}});
    const CPrjMnuNodeList& nodes = *menu->GetSubList();
    ASSERT_NE(nodes.FindStart(), nullptr);
    EXPECT_EQ(nodes.FindStart()->GetNum(), 4);
    ASSERT_NE(nodes.FindByNum(6), nullptr);
    EXPECT_EQ(nodes.FindByNum(6)->GetNum(), 6);
    EXPECT_EQ(nodes.FindByNum(3), nullptr);
    // Node 2 exists, so the null result shows that 258 is not cut down to a byte before the
    // search.
    EXPECT_EQ(nodes.FindByNum(258), nullptr);
}

TEST(Menu, DelNodeClearsEveryLinkToItAndReleasesItsText)
{
    CPrjOpTxt text(1);
    CPrjOpTxt other(2);
    // Nodes 1 and 3 show other, so its count starts at 2. Their links to node 2 are set before
    // node 2 is inserted.
    auto menu = MakeMenu({{1, 2, 2, 0, 0, 1}, {3, 0, 0, 2, 2, 0}}, &other);
    // The right link of 2 is 2, so DelNode must also cope with a node that links to itself.
    auto* node2 = new CPrjMnuNode(2, 1, 2, 3, 0, &text, 0); // a link to itself
    ASSERT_TRUE(menu->InsNode(node2));
    EXPECT_EQ(text.GetUseCount(), 1);

    CPrjMnuNodeList& nodes = *menu->GetSubList();
    // DelNode sets every link equal to 2 in the remaining nodes to 0, releases node 2's text and
    // removes the node.
    nodes.DelNode(node2);
    EXPECT_EQ(text.GetUseCount(), 0);
    EXPECT_EQ(other.GetUseCount(), 2);
    EXPECT_EQ(NodeNumbers(nodes), (std::vector<int>{1, 3}));
    for (int i = 0; i < nodes.GetCount(); ++i)
        for (uint8_t link : nodes.ItemAt(i)->GetLinks())
            EXPECT_NE(link, 2) << "node " << int(nodes.ItemAt(i)->GetNum());

    // Index 1 is node 3, the last node. Deleting it leaves the current index on the new last node,
    // index 0.
    nodes.SetCurIdx(1);
    nodes.DelNode(nodes.FindByNum(3));
    EXPECT_EQ(nodes.GetCurIdx(), 0);
    EXPECT_EQ(other.GetUseCount(), 1);
}

TEST(Menu, RenumberLeadsTheOtherNodesLinksToTheNewNumber)
{
    // Node 3 is named by node 1's left and up links and by node 5's up link. Its own right link
    // points to itself.
    auto menu = MakeMenu({{1, 3, 0, 0, 3, 1}, {3, 0, 3, 1, 0, 0}, {5, 0, 0, 0, 3, 0}});
    CPrjMnuNodeList& nodes = *menu->GetSubList();
    CPrjMnuNode* node3 = nodes.FindByNum(3);
    // Renumber rewrites every link to 3 in the other nodes to 7, then moves the node so the list
    // stays sorted: 1, 5, 7.
    ASSERT_TRUE(nodes.Renumber(node3, 7));
    EXPECT_EQ(NodeNumbers(nodes), (std::vector<int>{1, 5, 7}));
    const CPrjMnuNode* node1 = nodes.FindByNum(1);
    EXPECT_EQ(node1->GetLeft(), 7);
    EXPECT_EQ(node1->GetUp(), 7);
    EXPECT_EQ(nodes.FindByNum(5)->GetUp(), 7);
    EXPECT_EQ(node3->GetRight(), 3); // its own links stay
    EXPECT_EQ(node3->GetDown(), 1);

    // Number 5 is taken, so Renumber refuses and changes no number, link or position.
    EXPECT_FALSE(nodes.Renumber(node3, 5));
    EXPECT_EQ(node3->GetNum(), 7);
    EXPECT_EQ(nodes.FindByNum(1)->GetLeft(), 7);
    EXPECT_EQ(NodeNumbers(nodes), (std::vector<int>{1, 5, 7}));
}

TEST(Menu, NodesCountTheTextTheyShow)
{
    CPrjOpTxt a(1);
    CPrjOpTxt b(2);
    {
        // A start flag of 5 is stored as 1. Constructing the node with a adds one use.
        CPrjMnuNode node(1, 0, 0, 0, 0, &a, 5);
        EXPECT_EQ(node.IsStart(), 1);
        EXPECT_EQ(a.GetUseCount(), 1);
        // Setting the text the node already shows does not count a second use.
        node.SetOpTxt(&a);
        EXPECT_EQ(a.GetUseCount(), 1);
        node.SetOpTxt(&b);
        EXPECT_EQ(a.GetUseCount(), 0);
        EXPECT_EQ(b.GetUseCount(), 1);
        node.ReleaseOpTxt();
        EXPECT_EQ(node.GetOpTxt(), nullptr);
        EXPECT_EQ(b.GetUseCount(), 0);
        // This gives b one use again, so the check below shows that the destructor releases it.
        node.SetOpTxt(&b);
    }
    EXPECT_EQ(b.GetUseCount(), 0); // released when the node went

    // A node the menu refuses is destroyed by its caller, which releases it.
    auto menu = MakeMenu({{1, 0, 0, 0, 0, 1}}, &a);
    // Constructing twin already adds a use to a, before any insertion, so a has two uses.
    auto* twin = new CPrjMnuNode(1, 0, 0, 0, 0, &a, 0);
    EXPECT_EQ(a.GetUseCount(), 2);
    EXPECT_FALSE(menu->InsNode(twin));
    delete twin;
    EXPECT_EQ(a.GetUseCount(), 1);
    // A null node is refused as well.
    EXPECT_FALSE(menu->InsNode(nullptr));
}

TEST(Menu, FreeingNodesAndMenusReleasesTheirTexts)
{
    CPrjOpTxt text(1);
    CPrjMnuList menus(4, 2);
    auto* m1 = new CPrjMnu(1, "Main", 0x30FF);
    auto* m2 = new CPrjMnu(2, "Service", 0x30FF);
    for (uint8_t n = 1; n <= 6; ++n) // past the node list's first limit
        ASSERT_TRUE(m1->InsNode(new CPrjMnuNode(n, 0, 0, 0, 0, &text, n == 1)));
    ASSERT_TRUE(m2->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, &text, 1)));
    menus.Insert(m1);
    menus.Insert(m2);
    // Six nodes in m1 plus one in m2 make 7 uses.
    EXPECT_EQ(text.GetUseCount(), 7);

    // DelMnu destroys m1 together with its six nodes, so 7 − 6 leaves 1 use.
    menus.DelMnu(m1);
    EXPECT_EQ(text.GetUseCount(), 1);
    EXPECT_EQ(MenuNumbers(menus), std::vector<int>{2});
    menus.FreeAllMnus();
    EXPECT_EQ(text.GetUseCount(), 0);
    EXPECT_EQ(menus.GetCount(), 0);

    CPrjMnu loose(3, "x", 0);
    ASSERT_TRUE(loose.InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, &text, 1)));
    // FreeNodes destroys the node list itself, not just its nodes, so later insertions have
    // nowhere to go.
    loose.FreeNodes();
    EXPECT_EQ(text.GetUseCount(), 0);
    EXPECT_EQ(loose.GetSubList(), nullptr);
    auto* late = new CPrjMnuNode(1, 0, 0, 0, 0, &text, 1);
    EXPECT_FALSE(loose.InsNode(late)); // no node list any more
    delete late;
    EXPECT_EQ(text.GetUseCount(), 0);
}

TEST(Menu, MenuListLookups)
{
    CPrjMnuList menus(4, 2);
    EXPECT_EQ(menus.GetHighest(), nullptr);
    menus.Insert(new CPrjMnu(9, "Nine", 0));
    menus.Insert(new CPrjMnu(3, "Three", 0));
    // Menu 0 is in the list but never counts as the highest; the only0 list below shows this on
    // its own.
    menus.Insert(new CPrjMnu(0, "Zero", 0));
    ASSERT_NE(menus.GetHighest(), nullptr);
    EXPECT_EQ(menus.GetHighest()->GetNum(), 9);
    ASSERT_NE(menus.FindByName("Three"), nullptr);
    EXPECT_EQ(menus.FindByName("Three")->GetNum(), 3);
    // Name lookup is exact: case and length must match.
    EXPECT_EQ(menus.FindByName("three"), nullptr);
    EXPECT_EQ(menus.FindByName("Thre"), nullptr);
    EXPECT_EQ(menus.FindByNum(9)->GetName(), "Nine");
    EXPECT_EQ(menus.FindByNum(4), nullptr);

    CPrjMnuList only0(4, 2);
    only0.Insert(new CPrjMnu(0, "Zero", 0));
    EXPECT_EQ(only0.GetHighest(), nullptr);
}

TEST(Menu, NamesKeepSixteenBytes)
{
    // The 20-character name keeps its first 16 bytes.
    CPrjMnu menu(1, "ABCDEFGHIJKLMNOPQRST", 0x303F);
    EXPECT_EQ(menu.GetName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(menu.GetMnuOpt(), 0x303F);
    menu.SetName("0123456789abcdefXYZ0");
    EXPECT_EQ(menu.GetName(), "0123456789abcdef");
    menu.SetMnuOpt(0x30FF);
    EXPECT_EQ(menu.GetMnuOpt(), 0x30FF);
}

TEST(Menu, RenumberAndRenameResortAndRefuseATakenKey)
{
    CPrjMnuList menus(4, 2);
    auto* a = new CPrjMnu(2, "A", 0);
    menus.Insert(a);
    menus.Insert(new CPrjMnu(5, "B", 0));
    menus.Insert(new CPrjMnu(8, "C", 0));

    // Renumbering 2 to 6 moves menu A between 5 and 8.
    EXPECT_TRUE(menus.Renumber(a, 6));
    EXPECT_EQ(MenuNumbers(menus), (std::vector<int>{5, 6, 8}));
    EXPECT_FALSE(menus.Renumber(a, 8));
    EXPECT_EQ(a->GetNum(), 6);
    EXPECT_EQ(MenuNumbers(menus), (std::vector<int>{5, 6, 8}));

    EXPECT_TRUE(menus.Rename(a, "Renamed"));
    // Renaming does not change the order, which goes by number, so A stays at index 1.
    EXPECT_EQ(menus.ItemAt(1), a);
    EXPECT_EQ(menus.FindByName("Renamed"), a);
    // Rename refuses a name another menu already has and leaves the old name.
    EXPECT_FALSE(menus.Rename(a, "C"));
    EXPECT_EQ(a->GetName(), "Renamed");
    // A long name is compared as the menu would keep it.
    menus.FindByNum(8)->SetName("ABCDEFGHIJKLMNOP");
    // The 17-character name cuts to the same 16 bytes as menu 8's name, so it counts as taken.
    EXPECT_FALSE(menus.Rename(a, "ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(menus.GetCount(), 3);

    // Deleting the current last menu at index 2 moves the current index to the new last, 1.
    menus.SetCurIdx(2);
    menus.DelMnu(menus.ItemAt(2));
    EXPECT_EQ(menus.GetCurIdx(), 1);
}

} // namespace
