/*
 * Reaches GTK through functions found by name with dlsym, and calls them only once the ones needed
 * have been found. The scrolling functions also check that the widget is a GtkScrolledWindow; when
 * it is not, scrollExtent falls back on the figures wxWidgets keeps. FileTypeFollower connects to
 * the file chooser's signal in its constructor, receives each filter change in filterChanged by
 * way of onFilterNotified, and disconnects in its destructor.
 */
#include "shell/native_widgets.h"

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/window.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

#include <exception>
#include <iostream>

namespace {

#if defined(__WXGTK__)

// The few GTK and GObject entry points used here, with their C signatures.
using GObjectSetFn = void (*)(void* object, const char* first, ...);
using SignalConnectFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(),
                                          void* data, void* destroy, int flags);
using SignalDisconnectFn = void (*)(void* instance, unsigned long handler);
using GetFilterFn = void* (*)(void* chooser);
using ListFiltersFn = void* (*)(void* chooser);
using SlistIndexFn = int (*)(void* list, const void* data);
using SlistFreeFn = void (*)(void* list);
using GetNameFn = char* (*)(void* chooser);
using SetNameFn = void (*)(void* chooser, const char* name);
using FreeFn = void (*)(void* memory);
using GetTypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using GetAdjustmentFn = void* (*)(void* scrolled);
using AdjustmentValueFn = double (*)(void* adjustment);
using SetOverlayFn = void (*)(void* scrolled, int overlay);

// Searches the libraries already loaded into the process and gives null for a missing name, which
// the caller must test before calling. The cast checks nothing: `Fn` has to match the C function's
// real signature.
template <typename Fn>
Fn lookUp(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// GObject passes back the data pointer given when connecting, which is the follower itself.
extern "C" void onFilterNotified(void* chooser, void* /*spec*/, void* follower) {
  static_cast<FileTypeFollower*>(follower)->filterChanged(chooser);
}

#endif

}  // namespace

void disableTypeAhead([[maybe_unused]] wxListBox& list) {
#if defined(__WXGTK__)
  const auto set = lookUp<GObjectSetFn>("g_object_set");
  // g_object_set reads name and value pairs until a null name, so the closing nullptr must stay.
  if (set != nullptr && list.m_treeview != nullptr) {
    set(list.m_treeview, "enable-search", 0, nullptr);
  }
#endif
}

void showScrollBarsAlways([[maybe_unused]] wxWindow& scrolled) {
#if defined(__WXGTK__)
  const auto scrolledType = lookUp<GetTypeFn>("gtk_scrolled_window_get_type");
  const auto isA = lookUp<IsAFn>("g_type_check_instance_is_a");
  const auto setOverlay = lookUp<SetOverlayFn>("gtk_scrolled_window_set_overlay_scrolling");
  void* widget = scrolled.GetHandle();
  // The order matters: the handle may be another kind of widget, so its type is checked before it
  // is passed to a GtkScrolledWindow function.
  if (scrolledType && isA && setOverlay && widget != nullptr && isA(widget, scrolledType()) != 0) {
    setOverlay(widget, 0);
  }
#endif
}

std::optional<corv::ScrollExtent> scrollExtent(wxWindow& control, bool vertical) {
#if defined(__WXGTK__)
  // A list or a multi-line text field is a GtkScrolledWindow around the widget that shows it.
  const auto scrolledType = lookUp<GetTypeFn>("gtk_scrolled_window_get_type");
  const auto isA = lookUp<IsAFn>("g_type_check_instance_is_a");
  const auto adjustmentOf = lookUp<GetAdjustmentFn>(
      vertical ? "gtk_scrolled_window_get_vadjustment" : "gtk_scrolled_window_get_hadjustment");
  const auto value = lookUp<AdjustmentValueFn>("gtk_adjustment_get_value");
  const auto lower = lookUp<AdjustmentValueFn>("gtk_adjustment_get_lower");
  const auto upper = lookUp<AdjustmentValueFn>("gtk_adjustment_get_upper");
  const auto page = lookUp<AdjustmentValueFn>("gtk_adjustment_get_page_size");
  void* widget = control.GetHandle();
  if (scrolledType && isA && adjustmentOf && value && lower && upper && page && widget != nullptr &&
      isA(widget, scrolledType()) != 0) {
    void* adjustment = adjustmentOf(widget);
    if (adjustment == nullptr) return std::nullopt;
    const double start = lower(adjustment);
    // The value can go no further than one page short of the upper bound: with lower 0, upper 500
    // and page 200 the end is 300. Content that fits its page gives 0 or less, hence nothing to
    // scroll.
    const double end = upper(adjustment) - page(adjustment) - start;
    if (end <= 0) return std::nullopt;
    return corv::ScrollExtent{.position = value(adjustment) - start, .end = end};
  }
#endif
  // Windows that wxWidgets scrolls itself.
  const int orientation = vertical ? wxVERTICAL : wxHORIZONTAL;
  // The same sum in scroll units: a range of 50 with a thumb of 10 leaves 40 to move. On GTK this
  // is reached too, when the widget is no GtkScrolledWindow or a function was not found.
  const int end = control.GetScrollRange(orientation) - control.GetScrollThumb(orientation);
  if (end <= 0) return std::nullopt;
  return corv::ScrollExtent{.position = double(control.GetScrollPos(orientation)),
                            .end = double(end)};
}

FileTypeFollower::FileTypeFollower([[maybe_unused]] wxFileDialog& dialog, RenameFn rename)
    : rename_(std::move(rename)) {
#if defined(__WXGTK__)
  const auto connect = lookUp<SignalConnectFn>("g_signal_connect_data");
  void* chooser = dialog.GetHandle();
  // Returning here leaves handler_ at 0, which tells the destructor that there is nothing to
  // disconnect.
  if (connect == nullptr || chooser == nullptr) return;
  chooser_ = chooser;
  // The signal holds a bare pointer to this object, so the follower must stay at its address while
  // connected.
  handler_ = connect(chooser, "notify::filter", reinterpret_cast<void (*)()>(&onFilterNotified),
                     this, nullptr, 0);
#endif
}

// Disconnecting keeps the dialog from calling a follower that is gone. The dialog's widget must
// still exist here, since chooser_ does not keep it alive.
FileTypeFollower::~FileTypeFollower() {
#if defined(__WXGTK__)
  const auto disconnect = lookUp<SignalDisconnectFn>("g_signal_handler_disconnect");
  if (disconnect != nullptr && handler_ != 0) disconnect(chooser_, handler_);
#endif
}

void FileTypeFollower::filterChanged([[maybe_unused]] void* chooser) {
#if defined(__WXGTK__)
  const auto getFilter = lookUp<GetFilterFn>("gtk_file_chooser_get_filter");
  const auto listFilters = lookUp<ListFiltersFn>("gtk_file_chooser_list_filters");
  const auto index = lookUp<SlistIndexFn>("g_slist_index");
  const auto freeList = lookUp<SlistFreeFn>("g_slist_free");
  const auto getName = lookUp<GetNameFn>("gtk_file_chooser_get_current_name");
  const auto setName = lookUp<SetNameFn>("gtk_file_chooser_set_current_name");
  const auto release = lookUp<FreeFn>("g_free");
  // Tested together before the first call, so that a missing function cannot leave the list or the
  // name unfreed halfway.
  if (!getFilter || !listFilters || !index || !freeList || !getName || !setName || !release) {
    return;
  }
  // The caller is C code, which an exception must not unwind through; one thrown by rename_ is
  // reported here and the dialog keeps its name.
  try {
    void* filters = listFilters(chooser);
    const int picked = index(filters, getFilter(chooser));
    // Only the list is the caller's to free; the filters in it still belong to the chooser.
    freeList(filters);
    char* current = getName(chooser);
    // The index is -1 when the current filter is not in the list. g_free accepts null, so both
    // cases can share the release.
    if (picked < 0 || current == nullptr) {
      release(current);
      return;
    }
    // Copied so that the C string can be freed before rename_ runs, which may throw.
    const std::string name = current;
    release(current);
    const std::string renamed = rename_(name, picked);
    if (renamed != name) setName(chooser, renamed.c_str());
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << std::endl;
  }
#endif
}
