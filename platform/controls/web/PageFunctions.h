// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The functions of Page.js, the page's side of the browser backend. Texts are UTF-8 and always
// set as plain text. Handles number the elements (WebElement).
extern "C" {
void zv_create(int handle, const char* tag, int parent);
void zv_destroy(int handle);
void zv_attach(int handle);
void zv_move_to_end(int handle);
void zv_set_geometry(int handle, int x, int y, int width, int height);
void zv_set_text(int handle, const char* text);
// A label's text: `shown` is drawn; `whole`, the same or longer, is what screen readers read.
void zv_set_label(int handle, const char* whole, const char* shown);
// An <input>'s value as a new UTF-8 string (malloc'd: the caller frees it).
char* zv_get_value(int handle);
void zv_set_attribute(int handle, const char* name, const char* value);
void zv_remove_attribute(int handle, const char* name);
void zv_set_style(int handle, const char* property, const char* value);
void zv_set_description(int handle, const char* description);
void zv_focus(int handle);
int zv_has_focus(int handle);
void zv_select_all(int handle);
void zv_insert_text(int handle, const char* text);
void zv_set_capture(int handle, int capture);
// Copies the pixels ($00BBGGRR, `stride` a row) of the rectangle to a <canvas>.
void zv_put_pixels(int handle, const std::uint32_t* pixels, int stride, int x, int y, int width,
                   int height);
// Shows the picture (width x height pixels) on a <canvas> whose box is that many device
// pixels, each pixel on one.
void zv_put_scaled(int handle, const std::uint32_t* pixels, int width, int height);
// The advance of a text in the window's font, in whole pixels, and the font's line height.
int zv_text_width(const char* text);
int zv_line_height();
// The pixels a text inks in the window's font, `scale` times its size: width and height, then
// one byte a pixel (0 or 1), in a new buffer (malloc'd: the caller frees it).
std::uint8_t* zv_text_mask(const char* text, double scale);
void zv_show_error(const char* title, const char* message);
void zv_menu_add(int menu, int command, const char* caption, const char* shortcut);
// kind: 1 a check item, 2 one of a radio group.
void zv_menu_set_kind(int menu, int command, int kind);
void zv_menu_add_separator(int menu);
void zv_menu_set_checked(int menu, int command, int checked);
void zv_menu_popup(int menu, int owner, int x, int y);
// A shortcut of the form's; `yieldsToEdits`: not while an input has the focus, which uses the
// keys itself.
void zv_add_shortcut(int handle, int command, const char* keys, int yieldsToEdits);
void zv_clipboard_text(const char* text);
// The PNG file of `size` bytes at `png` (EncodePng) on the clipboard, or as a download.
void zv_clipboard_picture(const char* png, int size);
void zv_download_picture(const char* png, int size, const char* name);
// The PNG file as a data: address, in a new UTF-8 string (malloc'd: the caller frees it).
char* zv_png_url(const char* png, int size);
void zv_set_title(const char* title);
// Says the text in the page's polite live region.
void zv_announce(const char* text);
void zv_clipboard_text_html(const char* text, const char* html);
// A single-shot timer numbered `id`; starting it again restarts it. zv_on_timer(id) runs out.
void zv_timer_start(int id, int milliseconds);
void zv_timer_stop(int id);
// The full-screen view numbered `id` (one overlay on the page); zv_on_view_closed(id) says the
// page closed it (Escape, F11, or the browser leaving full screen).
int zv_view_width();
int zv_view_height();
int zv_view_text_width(const char* text, int pixelHeight);
// `name`: what a screen reader calls the view; `pictureName`: the picture on it.
void zv_view_show(int id, const char* name);
void zv_view_close(int id);
// Device pixels to a CSS pixel.
double zv_view_pixel_ratio();
// The picture's pixels (width x height) shown in the box boxWidth x boxHeight at (left, top).
void zv_view_picture(int id, const std::uint32_t* pixels, int width, int height, int left, int top,
                     int boxWidth, int boxHeight, const char* pictureName);
void zv_view_text(int id, const char* text, int pixelHeight, int lineHeight, int left, int top);
}
