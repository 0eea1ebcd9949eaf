// Reading, writing, allocating and deleting the records of the open family file: the only way
// the program touches family records. Each kind of record has one shared buffer; every read of
// that kind overwrites it, so a caller takes what it needs before the next read. Record numbers
// passed in and out are in the stored form. Outcomes are in StatusFlag (-1 success, 0 failure);
// a run-time error of the file is shown as "XXXXM030" and fails the operation.
#pragma once
#include <cstdint>
#include <string>

#include "common/binary_fields.h"
#include "core/family_records.h"

namespace zodada {

// Headers of the three files, held from their open until the next open.
extern NameFileHeader NameHeaderBuffer;
extern DataFileHeader AddressFileHeader;
extern DataFileHeader MiscFileHeader;
extern int16_t AddressFormat;  // 0 short, 1 long: the low byte of the address header's flags

extern PersonRecord Person;
extern PersonRecord PersonCopy;
extern AddressPrefix AddressIndex;
extern ShortAddress AddressShort;
extern LongAddress AddressLong;
extern MiscPrefix MiscRecordHeader;
extern MarriageRecord Marriage;
extern PlaceNamesRecord ShortPlaces;
extern NoteRecord NoteRec;
extern EventRecord EventRec;
extern LongPlaceRecord LongPlace;
extern OtherRecordHeader MiscHeader;
extern EducationDetail MiscBody;
extern WorkDetail OccupationTitle;
extern MilitaryDetail MiscBody2;
extern MedicalDetail MiscBody3;
// Place texts of 41 characters, filled when a place-names or long place record is read.
extern std::string BirthPlace, DeathPlace, MarriagePlace, EndPlace;

// The own number the last read of a person, address or misc-info record found stored in it,
// before the read set the buffer's own number to the record number. While QuietOwnNumbers is
// -1 a read does not say that the two differ: the validation reports that itself.
extern int16_t StoredOwnNumber;
extern int16_t QuietOwnNumbers;

// -1 once a record was written, allocated or deleted since the files were opened.
extern int16_t FilesChanged;
// -1 after an address or misc-info record was written or deleted; the next WritePerson counts
// it as a change of the person's related data.
extern int16_t RecordWritten;

void ReadPerson(int16_t n);
void WritePerson();
// Writes Person back as it stands, neither marking nor counting it as a change (the reset of
// the change marks).
void WritePersonAsItStands();
void AppendPerson();
void ReadAddress(int16_t n);   // 0 allocates a new address record
void WriteAddress();
void DeleteAddress(int16_t n);
void ReadMiscRecord(int16_t n);  // 0 allocates a record of the type preset in MiscRecordHeader
void WriteMiscRecord();
void DeleteMiscRecord(int16_t n);

// A run that writes many records (appending persons, an import, a repair) opens a batch on the
// family files: its writes collect in memory and reach the files at each commit point it names
// (CommitFamilyBatch), at EndFamilyBatch and when the files close. A write that fails there is
// shown as "XXXXM030" with the file's name and the call fails (StatusFlag 0), as a failed
// record write does; the files are then put back as the last commit point left them (their
// headers, the records written over, the free chains), whichever file the failure hit.
void BeginFamilyBatch();
void CommitFamilyBatch();
void EndFamilyBatch();
// Forgets the writes since the last commit point, so that a run that failed part way through
// a record leaves the files as they were at that point.
void DropFamilyBatch();

// -1 when person number n is not above the name file's record count, else 0.
void CheckPersonNumber(int32_t n);

// The record counts of the open files (plain numbers), the bounds of every chain walk.
inline int32_t PersonCount() { return FromStoredRecord(NameHeaderBuffer.recordCount); }
inline int32_t AddressCount() { return FromStoredRecord(AddressFileHeader.recordCount); }
inline int32_t MiscCount() { return FromStoredRecord(MiscFileHeader.recordCount); }

void ResetRecordAccess();

}  // namespace zodada
