/*
 * Checks the byte form of definition file headers and the lists that are kept as numbered slots
 * joined by links. Slots count from 1 and 0 means none; used and free slots share one link array,
 * each kind in its own chain. EditListEntry moves a slot between the two chains while it keeps the
 * current entry and the visible window in step. TakeSlot and ReleaseSlotChain do the same for
 * several owners in one store that can grow.
 */
#include "core/definition_files.h"

#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/message_context.h"
#include "core/shared_state.h"
#include "common/fixed_text.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScriptedUser;

class DefinitionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
  ScriptedUser user;
};

// Three letters, a status byte and two bytes per integer give the sizes: 4 + 3 * 2 = 10, 4 + 5 * 2
// = 14 and 4 + 10 * 2 = 24.
TEST_F(DefinitionFilesTest, HeadersOfEveryKindRoundTripAtTheirSizes) {
  struct Case {
    const char* kind;
    size_t size;
    int integers;
  } cases[] = {{"TDF", 10, 3}, {"MDF", 10, 3}, {"PDF", 10, 3}, {"FDF", 14, 5}, {"RDF", 24, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    DefinitionHeader h;
    h.kind = c.kind;
    h.status = 2;
    // The values start at -31768 and rise by 1000, so a lost sign, byte or position would show.
    for (int k = 0; k < c.integers; ++k) h.values[k] = static_cast<int16_t>(1000 * (k + 1) - 32768);
    std::string bytes = DefinitionHeaderToBytes(h);
    ASSERT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes.substr(0, 3), c.kind);
    EXPECT_EQ(bytes[3], '\x02');
    DefinitionHeader back = DefinitionHeaderFromBytes(bytes, c.kind);
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.status, 2);
    EXPECT_EQ(back.values, h.values);
  }
}

TEST_F(DefinitionFilesTest, AHeaderIsReadFromAndWrittenToByteOne) {
  testing::TempDir dir;
  DefinitionHeader h;
  h.kind = "FDF";
  h.status = 1;
  h.values = {4, 10, 2, 1, 506};
  OpenChannel(3, dir.File("x.FDF"), ChannelMode::Binary);
  PutBytes(3, 1, std::string(20, 'z'));
  WriteDefinitionHeader(3, h);
  EXPECT_EQ(GetBytes(3, 15, 1), "z");  // nothing past the 14 bytes of the kind
  DefinitionHeader back = ReadDefinitionHeader(3, "FDF");
  EXPECT_EQ(back.values, h.values);
  // Read as another kind: the kind read is kept, so the reader can refuse it.
  EXPECT_EQ(ReadDefinitionHeader(3, "TDF").kind, "FDF");
}

// A range of one slot is left untouched, so 7 and 9 must survive. A longer range is relinked in
// order with 0 at both ends.
TEST_F(DefinitionFilesTest, LinkFreeSlotsChainsARangeAndLeavesASingleSlotAlone) {
  SlotLinks links(6);
  links[1] = {7, 9};
  LinkFreeSlots(links, 1, 1);
  EXPECT_EQ(links[1].next, 7);
  EXPECT_EQ(links[1].previous, 9);
  LinkFreeSlots(links, 2, 5);
  EXPECT_EQ(links[2].previous, 0);
  EXPECT_EQ(links[2].next, 3);
  EXPECT_EQ(links[4].previous, 3);
  EXPECT_EQ(links[5].next, 0);
  EXPECT_EQ(links[1].next, 7);  // outside the range
}

// A list of `slots` free slots with a window of rows 1 to 3.
ListHeader FreeList(SlotLinks& links, int slots) {
  // Element 0 stands for no slot, so one more than the slot count is needed. The zeroed links also
  // make a single free slot a complete chain, since LinkFreeSlots does not touch a range of one.
  links.assign(slots + 1, SlotLink{});
  LinkFreeSlots(links, 1, static_cast<int16_t>(slots));
  ListHeader h;
  h.name = "FSETUPS ";
  h.freeHead = 1;
  h.firstWindowRow = 1;
  h.lastWindowRow = 3;
  return h;
}

std::vector<int16_t> Chain(const ListHeader& h, const SlotLinks& links) {
  std::vector<int16_t> out;
  // The size test ends the walk if the links form a ring, so a broken list fails its comparison
  // and does not hang.
  for (int16_t s = h.firstSlot; s > 0 && out.size() < links.size(); s = links[s].next) out.push_back(s);
  return out;
}

// The new slot is the head of the free chain, and the slot behind it becomes the head with no
// previous one. The window row goes to the first row, whatever it was before.
TEST_F(DefinitionFilesTest, AddOnAnEmptyListMakesTheSlotEverything) {
  SlotLinks links;
  ListHeader h = FreeList(links, 3);
  h.currentWindowRow = 3;
  StatusFlag = 5;
  EditListEntry("ADD", h, links);
  EXPECT_EQ(h.firstSlot, 1);
  EXPECT_EQ(h.lastSlot, 1);
  EXPECT_EQ(h.currentSlot, 1);
  EXPECT_EQ(h.topSlot, 1);
  EXPECT_EQ(h.currentWindowRow, 1);
  EXPECT_EQ(h.entryCount, 1);
  EXPECT_EQ(h.freeHead, 2);
  EXPECT_EQ(links[2].previous, 0);
  EXPECT_EQ(StatusFlag, 5);  // success leaves it alone
}

TEST_F(DefinitionFilesTest, AddsGoAfterTheCurrentEntryAndScrollAtTheLastWindowRow) {
  SlotLinks links;
  ListHeader h = FreeList(links, 6);
  for (int k = 0; k < 3; ++k) EditListEntry("ADD", h, links);
  EXPECT_EQ(Chain(h, links), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(h.lastSlot, 3);
  EXPECT_EQ(h.currentWindowRow, 3);
  EXPECT_EQ(h.topSlot, 1);
  // At the last window row the window scrolls by one entry.
  EditListEntry("ADD", h, links);
  EXPECT_EQ(h.topSlot, 2);
  EXPECT_EQ(h.currentWindowRow, 3);
  EXPECT_EQ(h.lastSlot, 4);
  // Adding after an inner entry links it between its neighbours.
  h.currentSlot = 2;
  // The window has scrolled to slot 2, so that slot is on row 1. The free head, slot 5, goes
  // between 2 and 3, and 4 stays the last slot.
  h.currentWindowRow = 1;
  EditListEntry("ADD", h, links);
  EXPECT_EQ(Chain(h, links), (std::vector<int16_t>{1, 2, 5, 3, 4}));
  EXPECT_EQ(links[3].previous, 5);
  EXPECT_EQ(links[5].previous, 2);
  EXPECT_EQ(h.lastSlot, 4);
  EXPECT_EQ(h.currentSlot, 5);
  EXPECT_EQ(h.currentWindowRow, 2);
  EXPECT_EQ(h.entryCount, 5);
}

// When the last entry goes, the window row moves up by one, or on the first row the entry before
// it becomes the top. Deleting the first entry on the first row makes the next one the top. An
// inner delete leaves top and row alone, and an emptied list has 0 for its slots and row 1.
TEST_F(DefinitionFilesTest, DeletingEntries) {
  struct Case {
    const char* what;
    int entries;
    int16_t current;
    int16_t windowRow;
    std::vector<int16_t> chain;
    int16_t first, last, top, row;
  } cases[] = {
      {"the only entry", 1, 1, 1, {}, 0, 0, 0, 1},
      {"the last entry, not on the first row", 3, 3, 3, {1, 2}, 1, 2, 1, 2},
      {"the last entry on the first row", 3, 3, 1, {1, 2}, 1, 2, 2, 1},
      {"the first entry on the first row", 3, 1, 1, {2, 3}, 2, 3, 2, 1},
      {"an inner entry", 3, 2, 2, {1, 3}, 1, 3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotLinks links;
    ListHeader h = FreeList(links, 4);
    for (int k = 0; k < c.entries; ++k) EditListEntry("ADD", h, links);
    h.currentSlot = c.current;
    h.currentWindowRow = c.windowRow;
    h.topSlot = 1;
    int16_t head = h.freeHead;
    EditListEntry("DEL", h, links);
    EXPECT_EQ(Chain(h, links), c.chain);
    EXPECT_EQ(h.firstSlot, c.first);
    EXPECT_EQ(h.lastSlot, c.last);
    EXPECT_EQ(h.topSlot, c.top);
    EXPECT_EQ(h.currentWindowRow, c.row);
    EXPECT_EQ(h.entryCount, c.entries - 1);
    // The slot heads the free chain, in front of the old head.
    EXPECT_EQ(h.freeHead, c.current);
    EXPECT_EQ(links[c.current].next, head);
    EXPECT_EQ(links[c.current].previous, 0);
    // A head of 0 would mean that no other slot was free, and so no link to check.
    if (head > 0) {
      EXPECT_EQ(links[head].previous, c.current);
    }
  }
}

// The message is answered with Enter, yet the add ends with Esc and a false status, so a caller
// sees a full list as a cancel.
TEST_F(DefinitionFilesTest, AFullListAnswersAsACancel) {
  SlotLinks links;
  ListHeader h = FreeList(links, 1);
  EditListEntry("ADD", h, links);
  user.AnswerKey(kKeyEnter);
  StatusFlag = kTrue;
  EditListEntry("ADD", h, links);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(RTrim(MsgContext.variableText), "FSETUPS");
  ASSERT_FALSE(user.Messages().empty());
  EXPECT_NE(user.Messages().back().find("XXXXM021"), std::string::npos);
  EXPECT_EQ(h.entryCount, 1);
  // Any other word does nothing.
  EditListEntry("EDIT", h, links);
  EXPECT_EQ(h.entryCount, 1);
}

TEST_F(DefinitionFilesTest, SlotStoreChainsGrowAndGoBackToTheFreeChain) {
  std::vector<std::string> texts;
  SlotLinks links;
  int16_t head = 0;
  ResetSlotStore(texts, links, head, 2);
  EXPECT_EQ(head, 1);
  // Owner 3 takes four slots: two free ones, then the store grows by the two still to place.
  int16_t first = 0, last = 0;
  for (int r = 0; r < 4; ++r) {
    // The last argument counts the entries still to place, this one included. Slots 1 and 2 are
    // free; at r = 2 none is left and the store grows by 4 - 2 = 2.
    last = TakeSlot(texts, links, head, 3, last, 4 - r);
    if (first == 0) first = last;
    texts[last] = "row" + std::to_string(r);
  }
  EXPECT_EQ(links.size(), 5u);
  EXPECT_EQ(head, 0);
  EXPECT_EQ(ChainTexts(texts, links, first), (std::vector<std::string>{"row0", "row1", "row2", "row3"}));
  // The first slot of a chain holds its owner as a negative number, which cannot be mistaken for a
  // slot.
  EXPECT_EQ(links[first].previous, -3);
  EXPECT_EQ(links[last].next, 0);
  // Owner 1 grows the store by its one entry.
  int16_t other = TakeSlot(texts, links, head, 1, 0, 1);
  EXPECT_EQ(other, 5);
  texts[other] = "other";
  ReleaseSlotChain(texts, links, head, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(head, 1);
  EXPECT_EQ(links[1].previous, 0);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(texts[s], "");
  EXPECT_EQ(texts[other], "other");
  EXPECT_EQ(links[other].previous, -1);
  // The released slots are taken again before the store grows.
  int16_t again = TakeSlot(texts, links, head, 2, 0, 1);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(links.size(), 6u);
}

// Here first is 0. Handled as a slot, it would become the head of the free chain, so head must
// still be 1.
TEST_F(DefinitionFilesTest, ReleaseOfAnOwnerWithNoSlotsDoesNothing) {
  std::vector<std::string> texts;
  SlotLinks links;
  int16_t head = 0, first = 0, last = 0;
  ResetSlotStore(texts, links, head, 3);
  ReleaseSlotChain(texts, links, head, first, last);
  EXPECT_EQ(head, 1);
  EXPECT_EQ(links[3].next, 0);
}

}  // namespace
}  // namespace zodada
