/*
 * Shows the surname rows in a modal grid dialog and passes cell moves, keys and button clicks to a
 * SurnameTableEditor. The editor holds the state and the grid only pictures it, so the event paths
 * that change the editor end in Refresh, which redraws the cells and button texts. Through
 * RegisterTinyTafelForm a request's arguments become the rows to edit. The edited rows travel back
 * in the result unless the editor was cancelled.
 */
#include "utilities/tiny_tafel_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "core/shared_state.h"
#include "platform/qt_ansi.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "reporting/utility_runner.h"

namespace zodada {

namespace {

constexpr int kFormWord = 3;
constexpr int kFormBit = 64;
constexpr const char* kSection = "frmTTFL";

}  // namespace

frmKDRVTTFL::frmKDRVTTFL(QWidget* parent) : QDialog(parent) {
  setObjectName("frmKDRVTTFL");
  setWindowTitle("Tiny Tafel Surname Table");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPixels(7095), TwipsToPixels(4080) - TwipsToPixels(405));
  grid_ = new Grid(this);
  grid_->setObjectName("grdTTFLTable");
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(1);
  PlaceTwips(*grid_, 120, 120, 6900, 2665);
  auto* label = new QLabel("Interest levels:  0 blank   1 \".\"   2 \":\"   3 \"*\"", this);
  label->setObjectName("lblLevels");
  label->setAlignment(Qt::AlignCenter);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setAutoFillBackground(true);
  label->setStyleSheet("background: white;");
  PlaceTwips(*label, 720, 2880, 5415, 255);
  const int lefts[2] = {1800, 3600}, widths[2] = {1575, 1095};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new QPushButton(this);
    buttons_[i]->setObjectName(QString("cmdButton_%1").arg(i));
    buttons_[i]->setAutoDefault(false);
    PlaceTwips(*buttons_[i], lefts[i], 3240, widths[i], 375);
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] {
      editor.ButtonClick(i);
      AfterButton();
    });
  }
  // Refresh sets the current cell itself, so refreshing_ shuts out moves made while redrawing;
  // without it a redraw could be taken for a user's move and start another redraw.
  grid_->onRowColChange = [this] {
    if (refreshing_ || !editor.editing) return;
    editor.RowColChange(grid_->Row(), grid_->Col());
    Refresh();
  };
  grid_->onSelChange = [this] { grid_->SetHighlight(false); };
  grid_->onKeyDown = [this](int& key, int) {
    if (!editor.editing) return;
    // The key comes by reference and is set to 0 before the editor acts, so its value is kept in k
    // first. Outside edit mode the key stays as it came.
    const int k = key;
    key = 0;
    editor.KeyDown(k);
    Refresh();
  };
  grid_->onKeyPress = [this](int& key) {
    if (!editor.editing) return;
    editor.KeyPress(static_cast<char>(key));
    key = 0;
    Refresh();
  };

  SetFormLoaded(kFormWord, kFormBit, true);
  // A top of -1 means that no place was saved. The form is then centred across its parent: with
  // the parent at x 100 and 800 wide, a form 400 wide goes to 100 + (800 - 400) / 2 = 300, and
  // never left of 1.
  const int top = Settings().GetNumber("ZODADA", kSection, "Top", -1);
  int left = Settings().GetNumber("ZODADA", kSection, "Left", -1);
  if (top >= 0) {
    MoveTwips(*this, left, top);
  } else if (parentWidget()) {
    const QRect r = parentWidget()->geometry();
    PlaceWindow(*this, std::max(1, r.x() + (r.width() - width()) / 2), r.y() + TwipsToPixels(835));
  }
}

frmKDRVTTFL::~frmKDRVTTFL() {
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
}

// Row 0 holds the headings, so the grid has one row more than the editor and row r is the same row
// in both.
void frmKDRVTTFL::Refresh() {
  refreshing_ = true;
  grid_->SetCols(8);
  grid_->SetRows(editor.Rows() + 1);
  for (int c = 0; c < 8; ++c) {
    grid_->SetColWidth(c, kSurnameGridColumns[c].width);
    grid_->SetColAlignment(c, kSurnameGridColumns[c].centred ? Grid::Align::Center : Grid::Align::Left);
    grid_->SetTextMatrix(0, c, kSurnameGridColumns[c].heading);
  }
  for (int r = 1; r <= editor.Rows(); ++r)
    for (int c = 0; c < 8; ++c) grid_->SetTextMatrix(r, c, editor.Cell(r, c));
  grid_->FitColumn(7);
  // An empty table has no row to scroll to or select, so the position is set only when there are
  // rows.
  if (editor.Rows() > 0) {
    grid_->SetTopRow(editor.topRow);
    grid_->SetCurrentCell(editor.row, editor.col);
  }
  grid_->SetHighlight(false);
  for (int i = 0; i < 2; ++i) buttons_[i]->setText(ToQString(editor.buttons[i]));
  refreshing_ = false;
}

void frmKDRVTTFL::AfterButton() {
  Refresh();
  // The click took the focus to the button; in edit mode the grid needs it back to receive the
  // keys.
  if (editor.editing) grid_->setFocus();
  if (editor.hidden) accept();
}

// On a cancelled form `rows` stays as the caller gave it; it is replaced only after exec() has
// returned with the edits kept.
bool frmKDRVTTFL::ShowTABLE(std::vector<std::string>& rows) {
  editor.Load(rows);
  Refresh();
  exec();
  if (editor.cancelled) return false;
  rows = editor.RowTexts();
  return true;
}

void frmKDRVTTFL::closeEvent(QCloseEvent* event) {
  // Once a button has set hidden the form's outcome is settled, and CloseBox must not be run over
  // it here.
  if (!editor.hidden) editor.CloseBox();
  QDialog::closeEvent(event);
}

void frmKDRVTTFL::reject() {
  // Esc in edit mode only ends editing; otherwise the close box's way out.
  if (editor.editing) {
    editor.EndTableEdit();
    Refresh();
    return;
  }
  editor.CloseBox();
  QDialog::reject();
}

void RegisterTinyTafelForm() {
  RegisterModal("frmKDRVTTFL.ShowTABLE", [](const ModalRequest& request) {
    frmKDRVTTFL form;
    std::vector<std::string> rows = request.args;
    ModalResult result;
    // Each request gets a new form. Status -1 and the values are set only for kept edits; after
    // the close box the result goes back without rows.
    result.key = 0;
    if (form.ShowTABLE(rows)) {
      result.status = -1;
      result.values = rows;
    }
    return result;
  });
}

}  // namespace zodada
