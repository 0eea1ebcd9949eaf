// The drive, folder and file lists of the file chooser, small widgets over QDir. Paths are
// held as the file system's bytes, as the channels open them; a folder path has no trailing
// "/" (but "/" itself).
// As with the grid, the callbacks fire for the user's actions only, never for the program's
// own changes.
#pragma once
#include <QComboBox>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

// Paths as the file system spells them (the bytes the channels open) to and from Qt's strings.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

// The drives of this machine: "/" and the mounted file systems with user files.
std::vector<std::string> MountedDrives();

// A drop-down list of the drives.
class DriveListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveListBox(QWidget* parent = nullptr);
  std::string Drive() const;
  // Shows `drive` (a drive of the list, or the drive that holds a folder); false when the list
  // has no such drive.
  bool SetDrive(const std::string& drive);
  std::function<void()> onChange;

 private:
  int quiet_ = 0;
};

// The folder list: the open folder's parents from "/" down, the open folder, then its
// subfolders, indented by depth. A double-click (or Enter) opens the folder of the entry.
class DirListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit DirListBox(QWidget* parent = nullptr);
  std::string Path() const { return path_; }
  // Opens `path`; false (the list unchanged) when it is not a readable folder.
  bool SetPath(const std::string& path);
  std::function<void()> onChange;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void OpenEntry(QListWidgetItem* item);
  std::string path_ = "/";
};

// The file list: the files of a folder whose names match a pattern ("*.TXT"; letters compared
// without regard to case, as the names the program writes are upper case), sorted by name.
class FileListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit FileListBox(QWidget* parent = nullptr);
  std::string Path() const { return path_; }
  std::string Pattern() const { return pattern_; }
  void SetPath(const std::string& path);
  void SetPattern(const std::string& pattern);
  // The file names shown, in order.
  std::vector<std::string> FileNames() const;
  // The name of the selected file (empty when none).
  std::string FileName() const;
  // A file chosen with the mouse or moved to with the keys; a double-click on one.
  std::function<void()> onClick;
  std::function<void()> onDblClick;

 private:
  void Fill();
  int quiet_ = 0;
  std::string path_ = "/";
  std::string pattern_ = "*.*";
};

}  // namespace zodada
