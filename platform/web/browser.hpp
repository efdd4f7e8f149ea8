#pragma once

#include <cstddef>
#include <cstdint>

// The page's side of the browser platform (zarvella.js): canvas drawing, Web Audio, IndexedDB,
// and the page's services. Strings go as pointer and length.
extern "C" {
void zw_log(const char* text, size_t length);
// The stage stands on the page at (offsetX + x * scale, offsetY + y * scale), in CSS pixels,
// and what is drawn of it stays inside its area.
void zw_beginFrame(double stageWidth, double stageHeight, double scale, double offsetX,
                   double offsetY);
// A band beside the stage (CSS pixels): begun, filled with copies of a stage-wide picture
// (mirrored as flipX and flipY say), and ended under a shade of black.
void zw_beginBand(double x, double y, double w, double h);
void zw_drawBandTile(const char* art, size_t artLength, int picture, double x, double y, double w,
                     double h, int flipX, int flipY, double alpha);
void zw_endBand(double shade);
void zw_drawPicture(const char* art, size_t artLength, int picture, double x, double y, double w,
                    double h, double alpha);
// The width of one line of text at a font size, in the page's DejaVu web font.
double zw_measureText(const char* text, size_t length, double fontSize, int bold);
// A text wrapped within its box, or with oneLine drawn on one line at the size given.
void zw_drawText(const char* text, size_t length, double x, double y, double w, double h,
                 double alpha, double fontSize, int bold, const char* colour, size_t colourLength,
                 int align, int oneLine);
void zw_drawBanner(int width, int height, int left, int top, const char* label, size_t length);
// The banner and the cards in CSS pixels; a card covers the stage's area (areaX to areaH).
void zw_drawCard(int shade, const char* text, size_t length, int closeX, int closeY, int closeW,
                 int closeH, double areaX, double areaY, double areaW, double areaH);
void zw_endFrame();
int zw_picturesArrived();
// A screen left: the pictures drawn for it go, except those the game asked for ahead.
void zw_forgetPictures();
// Pictures first to last of an art, fetched and decoded after the first frame; held for the
// whole run with keep, else until drawn.
void zw_picturesAhead(const char* art, size_t artLength, int first, int last, int keep);
double zw_cssWidth();
double zw_cssHeight();
double zw_devicePixelRatio();
double zw_screenWidth();

void zw_soundPlay(double playback, const char* name, size_t length, double startMs);
void zw_soundStop(double playback);
double zw_soundPosition(double playback);
void zw_soundStopAll();

// The value kept under the store's name when the page started: its length, or -1 when none,
// or -2 when the browser refuses storage; zw_storeCopy copies it out.
// Whether the page has read what its storage keeps (from the second frame on).
int zw_storeReady();
int zw_storeLength(const char* name, size_t length);
void zw_storeCopy(const char* name, size_t length, char* out);
void zw_storeWrite(const char* name, size_t length, const char* bytes, size_t byteCount,
                   double generation);
// Writes again, durably, every value written since the last durable write.
void zw_storeSync();
// Moves the value under a new key; the key's length is returned and the key copied to out.
int zw_storeSetAside(const char* name, size_t length, char* out, size_t outSize);

// The score service: the address the site names (its length; the address copied to out), a
// request sent with fetch, and the answers that came back, taken one by one (an id of 0: none).
int zw_scoresAddress(char* out, size_t size);
void zw_scoresSend(double id, const char* method, size_t methodLength, const char* path,
                   size_t pathLength, const char* body, size_t bodyLength);
double zw_scoresAnswerId();
int zw_scoresAnswerStatus();
double zw_scoresAnswerRetryAfter();
int zw_scoresAnswerLength();
void zw_scoresAnswerTake(char* out);

void zw_open(const char* address, size_t length);
void zw_setKeepAwake(int on);
void zw_quit();
}
