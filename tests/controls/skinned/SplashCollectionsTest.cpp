// The splash's three collections (items, list lines, overlay panels): they know their splash,
// insert at an index, and raise their change event after an update of the whole collection
// only when it is left empty.

#include "controls/skinned/AdvSmoothSplashScreen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Pairs a label with a function that returns one of the splash's collections, so each test runs
// the same checks over all three.
struct Collection
{
    const char* name;
    TSplashCollection& (*of)(TAdvSmoothSplashScreen&);
};

const Collection kCollections[] = {
    {"Items", [](TAdvSmoothSplashScreen& s) -> TSplashCollection& { return s.Items(); }},
    {"ListItems", [](TAdvSmoothSplashScreen& s) -> TSplashCollection& { return s.ListItems(); }},
    {"TopLayerItems", [](TAdvSmoothSplashScreen& s) -> TSplashCollection& { return s.TopLayerItems(); }},
};

TEST(SplashCollections, KnowTheirSplashAndInsertAtAnIndex)
{
    for (const Collection& kind : kCollections) {
        SCOPED_TRACE(kind.name);
        TAdvSmoothSplashScreen splash(nullptr);
        TSplashCollection& c = kind.of(splash);
        EXPECT_EQ(c.GetOwner(), &splash);
        TCollectionItem* first = c.Add();
        TCollectionItem* last = c.Add();
        TCollectionItem* front = c.Insert(0);
        TCollectionItem* middle = c.Insert(2);
        TCollectionItem* end = c.Insert(c.Count());
        // Tracing the inserts: [first, last], then Insert(0) gives [front, first, last], Insert(2)
        // gives [front, first, middle, last], and Insert(4) appends end.
        const std::vector<TCollectionItem*> order{front, first, middle, last, end};
        ASSERT_EQ(c.Count(), 5);
        for (int i = 0; i < c.Count(); ++i) {
            EXPECT_EQ(c.Items(i), order[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(c.Items(i)->Index(), i);
            EXPECT_EQ(c.Items(i)->Collection(), &c);
        }
        // Valid insert indexes run from 0 to Count, so with 5 items both -1 and 6 throw
        // std::out_of_range and add nothing.
        for (const int bad : {-1, 6}) {
            EXPECT_THROW(c.Insert(bad), std::out_of_range) << bad;
            EXPECT_EQ(c.Count(), 5) << "nothing added at " << bad;
        }
    }
}

// Adding, inserting and deleting raise nothing while items remain; deleting the last item
// or clearing the collection raises the change event once. Clearing an empty collection
// changes nothing.
TEST(SplashCollections, RaiseTheirChangeOnlyWhenAnUpdateLeavesThemEmpty)
{
    for (const Collection& kind : kCollections) {
        SCOPED_TRACE(kind.name);
        TAdvSmoothSplashScreen splash(nullptr);
        TSplashCollection& c = kind.of(splash);
        int changes = 0;
        // The handler also checks that the sender is the collection itself, not the splash.
        c.OnChange = [&changes, &c](TCollection& sender) {
            EXPECT_EQ(&sender, &c);
            ++changes;
        };
        struct Step
        {
            std::string what;
            void (*run)(TCollection&);
            int changes;
        };
        // Each step resets the count, so the expected number covers that step alone; only the
        // steps that empty a non-empty collection expect one event.
        const Step steps[] = {
            {"add", [](TCollection& l) { l.Add(); }, 0},
            {"insert", [](TCollection& l) { l.Insert(0); }, 0},
            {"add again", [](TCollection& l) { l.Add(); }, 0},
            {"delete one of three", [](TCollection& l) { l.Delete(1); }, 0},
            {"delete one of two", [](TCollection& l) { l.Delete(0); }, 0},
            {"delete the last", [](TCollection& l) { l.Delete(0); }, 1},
            {"clear an empty one", [](TCollection& l) { l.Clear(); }, 0},
            {"insert into an empty one", [](TCollection& l) { l.Insert(0); }, 0},
            {"add a second", [](TCollection& l) { l.Add(); }, 0},
            {"clear", [](TCollection& l) { l.Clear(); }, 1},
        };
        for (const Step& step : steps) {
            changes = 0;
            step.run(c);
            EXPECT_EQ(changes, step.changes) << step.what;
        }
        // The handler is cleared before the loop ends, because it captures changes, which is
        // destroyed before splash.
        c.OnChange = nullptr;
    }
}

// The typed collections hand out their own items.
TEST(SplashCollections, HandOutTheirOwnItems)
{
    // Each typed collection's Insert and Items return its own item type, so the item's own setters
    // and getters work without a cast.
    TAdvSmoothSplashScreen splash(nullptr);
    TSplashItem* item = splash.Items().Insert(0);
    item->SetText("picture");
    TSplashListItem* line = splash.ListItems().Insert(0);
    line->SetHTMLText("<b>line</b>");
    TAdvSplashTopLayerItem* panel = splash.TopLayerItems().Insert(0);
    panel->SetLeft(7);
    EXPECT_EQ(splash.Items().Items(0)->Text(), "picture");
    EXPECT_EQ(splash.ListItems().Items(0)->HTMLText(), "<b>line</b>");
    EXPECT_EQ(splash.TopLayerItems().Items(0)->Left(), 7);
    splash.TopLayerItems().Delete(0);
    EXPECT_EQ(splash.TopLayerItems().Count(), 0);
}

} // namespace
