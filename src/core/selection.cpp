#include "core/selection.h"

#include <algorithm>
#include <utility>

#include "common/binary_fields.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"

namespace zodada {

std::vector<int16_t> SelectionMarks;
int16_t SelectedCount = 0, PrimaryCount = 0, SecondaryCount = 0;
int16_t FirstSelectedId = 32767, LastSelectedId = 0;
int16_t SelectionKind = 0;
int16_t SelectionBaseKind = 0;
bool SelectionSearched = false;

namespace {

// The persons of the name file, within the format's limit of 32767 whatever the header holds
// (a header left from a failed open may hold a damaged count).
int16_t PersonTotal() {
  return static_cast<int16_t>(std::min<int32_t>(FromStoredRecord(NameHeaderBuffer.recordCount), 32767));
}

void MarkWorkFile(int16_t kind) {
  OpenRelationshipWorkFile("READ", kind);
  SelectionMarks.assign(static_cast<size_t>(PersonTotal()) + 1, 0);
  FirstSelectedId = 32767;
  LastSelectedId = 0;
  if (StatusFlag != 0) {
    int16_t result = 0;
    int32_t position = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    while (result != 0 && result != 9) {
      int16_t p = WorkRec.person;
      if (p > 0 && static_cast<size_t>(p) < SelectionMarks.size() && SelectionMarks[p] == 0) {
        SelectionMarks[p] = 1;
        ++SelectedCount;
        FirstSelectedId = std::min(FirstSelectedId, p);
        LastSelectedId = std::max(LastSelectedId, p);
      }
      ReadRelationshipWorkRecord("WRKREC", result, position);
    }
  }
  SelectionMarks[0] = FirstSelectedId;
  CloseFamilyFiles();
}

}  // namespace

void BuildSelection(int16_t kind) {
  // A work-file window that is cancelled changes nothing: marks, counts and kinds stay.
  if (kind >= 1 && kind <= 3) {
    ModalResult r = User().RunModal({"frmKDRVRelW.BUILD", {std::to_string(kind)}});
    StatusFlag = r.status;
    AnswerKey = r.key;
    if (StatusFlag == 0) return;
  }
  // The select file is read before anything changes: a cancelled chooser or a file that
  // cannot be read leaves the selection as it was.
  std::vector<int16_t> fileMarks;
  if (kind == 4) {
    fileMarks.assign(static_cast<size_t>(PersonTotal()) + 1, 0);
    int16_t count = 0;
    ReadSelectFlags(fileMarks, count, 0);
    if (StatusFlag == 0) return;
  }
  SelectionBaseKind = kind;
  SelectionKind = kind;
  SelectionSearched = false;
  SelectedCount = PrimaryCount = SecondaryCount = 0;
  if (kind == 0) {
    int16_t n = PersonTotal();
    SelectionMarks.assign(static_cast<size_t>(n) + 1, 1);
    SelectionMarks[0] = 1;
    SelectedCount = n;
    FirstSelectedId = 1;
    LastSelectedId = n;
  } else if (kind >= 1 && kind <= 3) {
    MarkWorkFile(kind);
  } else if (kind == 4) {
    SelectionMarks = std::move(fileMarks);
    FirstSelectedId = 32767;
    LastSelectedId = 0;
    // The counts come from the marks read, so they agree with the marks whatever the header says.
    for (size_t n = 1; n < SelectionMarks.size(); ++n) {
      const int16_t v = SelectionMarks[n];
      if (v == 0) continue;
      PrimaryCount = static_cast<int16_t>(PrimaryCount + (v & 1));
      if ((v & 3) == 2) ++SecondaryCount;
      FirstSelectedId = std::min(FirstSelectedId, static_cast<int16_t>(n));
      LastSelectedId = static_cast<int16_t>(n);
    }
    SelectedCount = static_cast<int16_t>(PrimaryCount + SecondaryCount);
    SelectionMarks[0] = FirstSelectedId;
    return;
  } else {
    return;
  }
  PrimaryCount = SelectedCount;
}

void ResetSelection() {
  SelectionMarks.clear();
  SelectedCount = PrimaryCount = SecondaryCount = 0;
  FirstSelectedId = 32767;
  LastSelectedId = 0;
  SelectionKind = 0;
  SelectionBaseKind = 0;
  SelectionSearched = false;
}

}  // namespace zodada
