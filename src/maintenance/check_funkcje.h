#ifndef ZYL_MAINTENANCE_CHECK_FUNKCJE_H_
#define ZYL_MAINTENANCE_CHECK_FUNKCJE_H_

namespace zyl::maintenance {

// CHECK_FUNKCJE: copies the *.prg sources of the source folder (setting
// [tools] funkcje_zrodla, default "h:\zyl22\") into the report folder
// ([tools] funkcje_raport, default "D:\Funkcje", made when missing),
// collects the functions and procedures the copies define and writes those
// that no line of them uses into Raport.txt of the report folder, in the
// sources' bytes. Only the files this run copied are read, each once: both
// passes go over the bytes the copy read. Its one dialog is the progress
// display; a request to end the process ends it before the report is
// written.
//
// A missing or unreadable source folder, or a source that cannot be read
// or copied, throws HostError naming it before any report is written (an
// earlier Raport.txt stays).
void CHECK_FUNKCJE();

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_CHECK_FUNKCJE_H_
