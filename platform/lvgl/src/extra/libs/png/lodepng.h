// PNG file encoding through the drives ("D:shot.png"), with the function
// names applications know from lodepng. Error numbers follow lodepng's.
#ifndef LV_LODEPNG_H
#define LV_LODEPNG_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../../../lv_conf_internal.h"

#if LV_USE_PNG

/**
 * Writes a w x h RGB image (3 bytes a pixel: R, G, B; rows top to bottom)
 * as a PNG file; filename is a drive path such as "D:x.png".
 * @return 0 on success, else a lodepng error number (lodepng_error_text)
 */
unsigned lodepng_encode24_file(const char *filename, const unsigned char *image, unsigned w, unsigned h);

/** As lodepng_encode24_file with 4 bytes a pixel: R, G, B, A. */
unsigned lodepng_encode32_file(const char *filename, const unsigned char *image, unsigned w, unsigned h);

/** A short English text for an error number of the functions above. */
const char *lodepng_error_text(unsigned code);

#endif /* LV_USE_PNG */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_LODEPNG_H */
