// String ID pool: the key under which the language files hold each text, indexed by the
// text's string ID.
#ifndef TAV_STRING_POOL_H
#define TAV_STRING_POOL_H

constexpr int TAV_STRING_ID_COUNT = 471; // string IDs 0 to 470

extern const char *const osdstringpool[TAV_STRING_ID_COUNT];

#endif
