// The fairy and category tables hold together: every screen loops over them, so a row that
// contradicts another (a band that misses her rest place, two categories on one column button,
// a set-apart category without its reason) would show up only as one fairy or one button
// misbehaving.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/categories.hpp"
#include "common/fairies.hpp"

namespace {

TEST(FairyTable, EachRestPlaceLiesInHerOwnBandAndNearestFindsHer) {
    for (int i = 0; i < fairies::kCount; ++i) {
        const fairies::Fairy& f = fairies::At(i);
        SCOPED_TRACE(f.name);
        for (int j = 0; j < fairies::kCount; ++j)
            EXPECT_EQ(fairies::At(j).band.Holds(f.restPosition), i == j) << fairies::At(j).name;
        EXPECT_EQ(fairies::NearestOnCarousel(f.restPosition), i);
        if (i > 0) {
            EXPECT_GT(f.restPosition, fairies::At(i - 1).restPosition);
        }
    }
    // The carousel's ends, the gaps between the bands, and the bands' ends: the float value is
    // widened before it meets the double ends, so 0.3f (just above 0.3) is Aria's already and
    // 0.15f (just above 0.15) no longer Zezav's.
    struct Case {
        float value;
        int band;  // -1: none
    } cases[] = {{0.0f, 0}, {0.15f, -1}, {0.2f, -1},  {0.3f, 1}, {0.35f, 1}, {0.5f, -1},
                 {0.6f, 2}, {0.7f, 2},   {0.75f, -1}, {0.8f, 3}, {1.0f, 3}};
    for (const Case& c : cases) {
        int found = -1;
        for (int i = 0; i < fairies::kCount; ++i)
            if (fairies::At(i).band.Holds(c.value)) found = i;
        EXPECT_EQ(found, c.band) << c.value;
    }
    EXPECT_FALSE(fairies::Find(-1));
    EXPECT_FALSE(fairies::Find(fairies::kCount));
}

TEST(FairyTable, NoTwoFairiesShareAFolderObjectOrOperation) {
    for (auto field :
         {&fairies::Fairy::name, &fairies::Fairy::sceneRoot, &fairies::Fairy::body, &fairies::Fairy::wardrobeFolder,
          &fairies::Fairy::iconFolder, &fairies::Fairy::hairSheet, &fairies::Fairy::wingSheet,
          &fairies::Fairy::carouselButton, &fairies::Fairy::introduction, &fairies::Fairy::introduceOperation,
          &fairies::Fairy::stopOperation, &fairies::Fairy::talkOperation, &fairies::Fairy::introductionClip,
          &fairies::Fairy::introductionField, &fairies::Fairy::talkClips, &fairies::Fairy::talkField}) {
        std::set<std::string> seen;
        for (const fairies::Fairy& f : fairies::kFairies) EXPECT_TRUE(seen.insert(f.*field).second) << f.*field;
    }
}

TEST(CategoryTable, RowsNumberAsTheAppliersAndTheColumnDo) {
    std::set<int> highlights;
    bool makeUpSeen = false;
    for (int k = 0; k < categories::kCount; ++k) {
        const categories::Category& c = categories::At(k);
        SCOPED_TRACE(c.itemFolder);
        // The dress-up rows come first; komadOdece and the applier's part agree both ways.
        makeUpSeen = makeUpSeen || c.applier == categories::Applier::MakeUp;
        EXPECT_EQ(c.applier == categories::Applier::MakeUp, makeUpSeen);
        EXPECT_EQ(categories::IndexOf(c.applier, c.part), k);
        // One column button each, and the backgrounds' button is none of theirs.
        EXPECT_TRUE(highlights.insert(c.highlight).second);
        EXPECT_GE(c.highlight, 0);
        EXPECT_LT(c.highlight, categories::kBackgroundHighlight);
        EXPECT_EQ(categories::KeepsItsFace(c.highlight), !c.lightsUp);
        // A category set apart says why.
        EXPECT_EQ(std::string(c.why).empty(), c.lightsUp && c.inRandomOutfit);
    }
    EXPECT_FALSE(categories::KeepsItsFace(categories::kBackgroundHighlight));
    EXPECT_EQ(categories::CountOf(categories::Applier::DressUp) + categories::CountOf(categories::Applier::MakeUp),
              categories::kCount);
    const auto dressUp = categories::FoldersOf<std::vector<std::string>>(categories::Applier::DressUp);
    ASSERT_EQ(dressUp.size(), static_cast<std::size_t>(categories::CountOf(categories::Applier::DressUp)));
    EXPECT_EQ(dressUp.front(), "Haljine/");
    EXPECT_EQ(categories::FoldersOf<std::vector<std::string>>(categories::Applier::MakeUp).back(), "Ogrlice/");
}

}  // namespace
