#ifndef ZYL_MAINTENANCE_SRODKI_TRWALE_H_
#define ZYL_MAINTENANCE_SRODKI_TRWALE_H_

namespace zyl::maintenance {

// SRODKI_TRWALE: lists, for every firm of the firm list, the bookkeeping
// documents of fixed-asset sales (kind "P", amount above 100, dated on or
// before 2022-04-30) in firmy_st.txt of the work folder, code page 1250
// with CRLF; a firm whose ks_dok.dbf cannot be opened gets its line with
// " (BRAK dostepu do danych)". The file is written under a temporary name
// and takes its name at the end. Reads only.
//
// Returns false when the operator declines the question (no file is made),
// true once the closing box is shown.
bool SRODKI_TRWALE();

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_SRODKI_TRWALE_H_
