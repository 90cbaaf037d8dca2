// Test seam of libTavSettings: points the store at another folder and
// defaults file, so tests and benchmarks run beside the real store.
#ifndef TAV_SETTINGS_TEST_H
#define TAV_SETTINGS_TEST_H

#ifdef __cplusplus
extern "C" {
#endif

/* Closes the store if open and uses dir (created when missing) and the given
 * defaults file from then on. NULL restores the built-in path of either. */
int Tav_Settings_SetPathsForTest(const char *dir, const char *defaults_path);

#ifdef __cplusplus
}
#endif

#endif
