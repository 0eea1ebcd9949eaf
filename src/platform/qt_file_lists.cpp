/*
 * Fills the drive, folder and file lists from the mount table and QDir. The lists do not know each
 * other: each reports the user's choice through its callbacks, and the code that owns them can
 * pass a new drive or folder on with SetDrive or SetPath. The setters do not call back:
 * DriveListBox and FileListBox raise quiet_ while they change, and DirListBox calls onChange only
 * from OpenEntry.
 */
#include "platform/qt_file_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

#include "platform/mounts.h"

namespace zodada {

QString PathToQString(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

namespace {

// The folder of `path` as the lists keep it: absolute, cleaned, no trailing "/".
QString CleanFolder(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

std::vector<std::string> MountedDrives() {
  QFile table("/proc/self/mounts");
  std::string text;
  if (table.open(QIODevice::ReadOnly)) text = table.readAll().toStdString();
  std::vector<std::string> drives;
  // If the table cannot be read, text stays empty and ParseMounts still gives "/". The isDir test
  // drops mount points that are plain files or are gone.
  for (const std::string& drive : ParseMounts(text))
    if (QFileInfo(PathToQString(drive)).isDir()) drives.push_back(drive);
  return drives;
}

// ---- drives --------------------------------------------------------------------------------

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
  for (const std::string& drive : MountedDrives()) addItem(PathToQString(drive));
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (quiet_ == 0 && onChange) onChange();
  });
}

std::string DriveListBox::Drive() const { return PathFromQString(currentText()); }

bool DriveListBox::SetDrive(const std::string& drive) {
  std::vector<std::string> drives;
  for (int i = 0; i < count(); ++i) drives.push_back(PathFromQString(itemText(i)));
  // DriveOfPath reduces a folder to the listed drive that holds it, so "/mnt/usb/a" selects
  // "/mnt/usb" if that is listed.
  const int index = findText(PathToQString(DriveOfPath(drive, drives)));
  if (index < 0) return false;
  ++quiet_;
  setCurrentIndex(index);
  --quiet_;
  return true;
}

// ---- folders -------------------------------------------------------------------------------

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenEntry(item); });
  Fill();
}

bool DirListBox::SetPath(const std::string& path) {
  // Relative paths, ".." and a trailing "/" are resolved first, so path_ compares equal to the
  // paths stored in the rows.
  const QString folder = CleanFolder(PathToQString(path));
  const QFileInfo info(folder);
  if (!info.isDir() || !info.isReadable()) return false;
  path_ = PathFromQString(folder);
  Fill();
  return true;
}

void DirListBox::Fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QString folder = PathToQString(path_);
  QStringList parts = folder.split('/', Qt::SkipEmptyParts);
  QString walked = "/";
  auto add = [this](const QIcon& icon, const QString& name, const QString& full, int depth) {
    auto* item = new QListWidgetItem(icon, QString(depth * 2, ' ') + name, this);
    // The row's text is indented, so the full path travels as data for OpenEntry.
    item->setData(Qt::UserRole, full);
  };
  add(open, "/", "/", 0);
  int depth = 1;
  // For "/home/a" the rows are "/" at depth 0, "home" at 1 and "a" at 2; depth ends at 3, which
  // indents the subfolders by six blanks.
  for (const QString& part : parts) {
    walked = walked == "/" ? "/" + part : walked + "/" + part;
    add(open, part, walked, depth++);
  }
  // Must run before the subfolders are added, while the last row is still the open folder.
  setCurrentRow(count() - 1);
  const QStringList subfolders =
      QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subfolders)
    add(closed, name, folder == "/" ? "/" + name : folder + "/" + name, depth);
}

void DirListBox::OpenEntry(QListWidgetItem* item) {
  if (!item) return;
  // Copied out because SetPath clears the list and deletes the item.
  const std::string target = PathFromQString(item->data(Qt::UserRole).toString());
  if (target == path_) return;
  if (SetPath(target) && onChange) onChange();
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenEntry(currentItem());
    // Accepted so that Enter does not go on to the parent window, where it could press a default
    // button.
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

// ---- files ---------------------------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  // A click on the row that is already current moves nothing, so itemClicked reports it; moves by
  // key arrive through currentItemChanged.
  connect(this, &QListWidget::itemClicked, this, [this] {
    if (onClick) onClick();
  });
  connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (quiet_ == 0 && item && onClick) onClick();
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (onDblClick) onDblClick();
  });
}

void FileListBox::SetPath(const std::string& path) {
  path_ = PathFromQString(CleanFolder(PathToQString(path)));
  Fill();
}

void FileListBox::SetPattern(const std::string& pattern) {
  pattern_ = pattern;
  Fill();
}

void FileListBox::Fill() {
  // clear() may change the current item, which must not reach onClick as a user's move.
  ++quiet_;
  clear();
  const QString pattern = PathToQString(pattern_);
  // "*.*" stands for every file, with or without a dot.
  const QStringList filters{pattern == "*.*" ? QString("*") : pattern};
  const QStringList names =
      QDir(PathToQString(path_)).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
  addItems(names);
  --quiet_;
}

std::vector<std::string> FileListBox::FileNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < count(); ++i) names.push_back(PathFromQString(item(i)->text()));
  return names;
}

std::string FileListBox::FileName() const {
  const QListWidgetItem* item = currentItem();
  // An item can be current without being selected; that counts as no choice.
  return item && item->isSelected() ? PathFromQString(item->text()) : std::string();
}

}  // namespace zodada
