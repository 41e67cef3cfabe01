/*
 * Turns what is typed or picked for two ends and a range into route requests, and shows what comes
 * back. A committed end or range, or the check box, leads to plan(), which hands the choice to the
 * worker; the answer returns on the window's thread through answered(), which fills the list and
 * tells the window through the hooks. The ends, list rows and drawn points are all indices into,
 * or derived from, the current `sector_` and `scene_`, so setMap() clears them before a new map is
 * used. Until a sector is set, nothing is requested.
 */
#include "shell/route/route_panel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>

#include "common/terminal_text.h"
#include "routes/route_names.h"
#include "routes/route_output.h"
#include "shell/form/text_field.h"
#include "shell/native_widgets.h"
#include "shell/route/name_completion.h"
#include "shell/route/route_fields.h"
#include "shell/scroll_into_view.h"

namespace {

constexpr int kItineraryRows = 6;
constexpr std::size_t kCompletions = 10;

// Empty `rows` stand for a route removed, which is how removeRoute() calls it.
void writeRoute(const std::vector<std::string>& rows) {
  for (const std::string& row : rows)
    std::cerr << "route: " << corv::terminalSafe(row) << '\n';
  if (rows.empty()) std::cerr << "route: none\n";
  std::cerr.flush();
}

}  // namespace

// The worker posts through CallAfter, so answered() and the progress handler run from the event
// loop and may touch the controls. `hooks_.status` is called without a test and must be set;
// `show` and `goTo` may be empty.
RoutePanel::RoutePanel(wxWindow* parent, Hooks hooks)
    : wxPanel(parent),
      hooks_(std::move(hooks)),
      worker_([this](std::function<void()> fn) { CallAfter(std::move(fn)); },
              [this](const corv::RouteWorker::Answer& answer) { answered(answer); }) {
  worker_.onProgress([this](std::uint64_t done, std::uint64_t total) {
    hooks_.status(
        "Finding the route: " + std::to_string(done) + " of " + std::to_string(total) + " cells",
        false);
  });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(2, 5, 5);
  fields->AddGrowableCol(1);
  fields->Add(new wxStaticText(this, wxID_ANY, "From"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(addEndField(from_, corv::kRouteFromLabel), 1, wxEXPAND);
  fields->Add(new wxStaticText(this, wxID_ANY, "To"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(addEndField(to_, corv::kRouteToLabel), 1, wxEXPAND);
  fields->Add(new wxStaticText(this, wxID_ANY, "Range"), 0, wxALIGN_CENTER_VERTICAL);
  range_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_PROCESS_ENTER);
  range_->SetHint("empty: along the jump routes");
  range_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { readRange(corv::EntryEvent::kTyped); });
  range_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { readRange(corv::EntryEvent::kEnter); });
  // After the toolkit is done with the focus change; a panel being destroyed drops the call.
  range_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] { readRange(corv::EntryEvent::kLeft); });
  });
  fields->Add(range_, 1, wxEXPAND);
  sizer->Add(fields, 0, wxEXPAND | wxBOTTOM, 5);

  auto* options = new wxBoxSizer(wxHORIZONTAL);
  fewestJumps_ = new wxCheckBox(this, wxID_ANY, "fewest jumps");
  fewestJumps_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { plan(); });
  options->Add(fewestJumps_, 1, wxALIGN_CENTER_VERTICAL);
  auto* clearButton = new wxButton(this, wxID_ANY, "Clear route");
  clearButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { clear(); });
  options->Add(clearButton, 0);
  sizer->Add(options, 0, wxEXPAND | wxBOTTOM, 5);

  itinerary_ = new wxListBox(this, wxID_ANY);
  // The height is the smallest the list may shrink to. The width of 1 keeps long rows from setting
  // the panel's smallest width; the sizer stretches the list instead.
  itinerary_->SetMinSize(wxSize(1, kItineraryRows * itinerary_->GetCharHeight()));
  itinerary_->SetToolTip("Click a stop, or press Enter on it, to go to it");
  disableTypeAhead(*itinerary_);
  // As in the details' routes list: a click or Enter chooses, the arrow keys only move.
  itinerary_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    // Skipped so that the list box still does its own handling of the click.
    event.Skip();
    goToSelectedStop();
  });
  itinerary_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { goToSelectedStop(); });
  // Whatever height the panel has beyond its smallest goes to the itinerary.
  sizer->Add(itinerary_, 1, wxEXPAND);
  SetSizer(sizer);
  keepFocusInSight(*this);
}

RoutePanel::~RoutePanel() {
  // The fields go first: they hear focus changes while they are destroyed, and their handlers
  // use the completions, which are this panel's.
  DestroyChildren();
}

// Builds one end's field and ties it to `end`, which the handlers hold by reference: it must live
// as long as the field, as the members `from_` and `to_` do. The completion is made before the
// text handler is bound, because wxWidgets calls the handler bound last first.
wxTextCtrl* RoutePanel::addEndField(EndControl& end, const char* label) {
  end.label = label;
  end.field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER);
  end.field->SetHint("system name");
  // The names of the map's systems that begin with what is typed, case ignored.
  end.completion = std::make_unique<NameCompletion>(end.field, [this](const std::string& typed) {
    return sector_ ? corv::namesStartingWith(sector_->systems, typed, kCompletions)
                   : std::vector<std::string>();
  });
  // Skipped: the completion, bound earlier, hears it after this.
  end.field->Bind(wxEVT_TEXT, [this, &end](wxCommandEvent& event) {
    event.Skip();
    readEnd(end, corv::EntryEvent::kTyped);
  });
  // Handled here and not skipped: the window's Enter, which starts a run, must not hear it.
  end.field->Bind(wxEVT_TEXT_ENTER,
                  [this, &end](wxCommandEvent&) { readEnd(end, corv::EntryEvent::kEnter); });
  end.field->Bind(wxEVT_KILL_FOCUS, [this, &end](wxFocusEvent& event) {
    event.Skip();
    CallAfter([this, &end] { readEnd(end, corv::EntryEvent::kLeft); });
  });
  return end.field;
}

void RoutePanel::setMap(std::shared_ptr<const corv::KeptSector> sector,
                        std::shared_ptr<const corv::ShownScene> scene) {
  // Done while the old sector is still in place, so that the old route leaves the list and the map
  // view before anything refers to the new systems.
  removeRoute();
  sector_ = std::move(sector);
  // A scene with a different number of systems than the sector is dropped: with 200 in the scene
  // and 201 in the sector, `scene_` becomes null, and routes are still found and listed but not
  // drawn.
  const bool sameMap = sector_ && scene && scene->scene->size() == sector_->systems.size();
  scene_ = sameMap ? std::move(scene) : nullptr;
  worker_.setSector(sector_);
  emptyEnds();
}

// Sets the end by index, so it also works for a name that several systems share, which readEnd()
// would refuse. An index past the end of the list, or a call without a sector, changes nothing.
// ChangeValue() sends no wxEVT_TEXT, so the typing handler does not run and the mark is removed
// here by hand.
void RoutePanel::chooseEnd(EndControl& end, std::size_t system) {
  if (!sector_ || system >= sector_->systems.size()) return;
  end.system = static_cast<std::uint32_t>(system);
  end.field->ChangeValue(wxString::FromUTF8(sector_->systems[system].name));
  end.entry.set(sector_->systems[system].name);
  markField(end.field, {});
  plan();
}

// While a name is being typed, `end.system` keeps the last committed system, so a plan() started
// from elsewhere in the meantime still uses that one.
void RoutePanel::readEnd(EndControl& end, corv::EntryEvent event) {
  const std::string text = textOf(end.field);
  if (event == corv::EntryEvent::kTyped) {
    // Nothing is said or asked while the name is being typed; an old mark goes.
    markField(end.field, {});
    return;
  }
  if (!end.entry.commits(event, text)) return;
  if (!sector_) {
    if (!text.empty()) hooks_.status("No map to find routes in: generate one first", true);
    return;
  }
  const corv::EndField read = corv::readEndField(sector_->systems, text, end.label);
  // A name that cannot be resolved, or an empty field, also drops the earlier choice, so plan()
  // does nothing until the end is chosen again. The route already shown stays.
  end.system = read.system;
  markField(end.field, read.problem);
  if (!read.problem.empty()) hooks_.status(read.problem, true);
  // Enter asks again even for the same end, so that it always answers.
  if (read.system) plan();
}

// Unlike the end fields, the range is checked and marked at each change, since reading it needs no
// sector. The status line and a new search wait for the commit.
void RoutePanel::readRange(corv::EntryEvent event) {
  const std::string text = textOf(range_);
  const corv::RangeField read = corv::readRangeField(text);
  markField(range_, read.problem);
  // Typing is tested first, so commits() is asked only about Enter and leaving the field.
  if (event == corv::EntryEvent::kTyped || !rangeEntry_.commits(event, text)) return;
  if (!read.problem.empty()) {
    hooks_.status(read.problem, true);
    return;
  }
  plan();
}

// Both conditions are needed: a list that is shown under a field without the focus does not claim
// Escape.
bool RoutePanel::completing() const {
  const wxWindow* focused = wxWindow::FindFocus();
  return (focused == from_.field && from_.completion->shown()) ||
         (focused == to_.field && to_.completion->shown());
}

void RoutePanel::closeCompletions() {
  from_.completion->hide();
  to_.completion->hide();
}

// Returns silently when something is missing, as the handlers of the fields report their own
// problems. The range is read from the field each time and not stored, so text not yet committed
// counts too: with "7" just typed, choosing an end from the map's menu asks for a range of 7.
// Empty text gives no range, which means the jump routes.
void RoutePanel::plan() {
  if (!sector_ || !from_.system || !to_.system) return;
  const corv::RangeField range = corv::readRangeField(textOf(range_));
  if (!range.problem.empty()) return;
  worker_.request({*from_.system, *to_.system, {range.range, fewestJumps_->GetValue()}});
}

// Handles the three ways a search ends. A failure leaves the route shown before in place, since
// nothing is known about the new one; a search that finds no route removes it.
void RoutePanel::answered(const corv::RouteWorker::Answer& answer) {
  if (!sector_) return;
  if (!answer.error.empty()) {
    hooks_.status(answer.error, true);
    return;
  }
  if (!answer.outcome.route) {
    removeRoute();
    // The message takes its ends and options from the answer's request, because the fields may
    // have been edited since it was asked.
    hooks_.status(
        corv::noRouteMessage(answer.request.from, answer.request.to, answer.request.options,
                             answer.outcome.noRoute, sector_->systems),
        true);
    return;
  }
  showItinerary(answer.itinerary, *answer.outcome.route);
  hooks_.status(corv::routeFoundText(*answer.outcome.route, sector_->systems), false);
}

// Replaces the list and keeps `stops_` in step with it, so that row i always names the system
// `stops_[i]`; the loop ends at the shorter of the two inputs to hold that.
void RoutePanel::showItinerary(const std::vector<std::string>& rows, const corv::Route& route) {
  itinerary_->Clear();
  stops_.clear();
  drawn_.clear();
  for (std::size_t i = 0; i < rows.size() && i < route.stops.size(); ++i) {
    itinerary_->Append(wxString::FromUTF8(rows[i]));
    stops_.push_back(route.stops[i].system);
    if (scene_) drawn_.push_back(scene_->scene->drawnPos(route.stops[i].system));
  }
  route_ = route;
  shown_ = true;
  writeRoute(rows);
  // The hook gets a pointer to the member `drawn_`, whose contents change with the next route or
  // removal. Without a scene it gets null although a route is listed.
  if (hooks_.show) hooks_.show(scene_ ? &drawn_ : nullptr);
}

void RoutePanel::removeRoute() {
  // Comes first so that an answer still under way cannot bring a route back after the removal.
  worker_.forget();
  itinerary_->Clear();
  stops_.clear();
  drawn_.clear();
  route_.reset();
  // Without a route shown, the log and the view have nothing to be told, so repeated removals
  // write "route: none" only once.
  if (!shown_) return;
  shown_ = false;
  writeRoute({});
  if (hooks_.show) hooks_.show(nullptr);
}

// Text in an end field counts even when it names no system. The range does not count, because
// clear() leaves it as it is, along with the check box.
bool RoutePanel::active() const {
  return shown_ || worker_.busy() || from_.system || to_.system || !from_.field->IsEmpty() ||
         !to_.field->IsEmpty();
}

void RoutePanel::clear() {
  removeRoute();
  emptyEnds();
}

void RoutePanel::emptyEnds() {
  for (EndControl* end : {&from_, &to_}) {
    end->system.reset();
    end->field->ChangeValue(wxEmptyString);
    end->entry.set({});
    markField(end->field, {});
  }
}

void RoutePanel::goToSelectedStop() {
  const int row = itinerary_->GetSelection();
  // wxNOT_FOUND is negative, so it must be ruled out before the cast to an unsigned type.
  if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= stops_.size()) return;
  const std::uint32_t system = stops_[static_cast<std::size_t>(row)];
  // After the toolkit is done with the click: going there may change the window's focus.
  CallAfter([this, system, sector = sector_] {
    try {
      // A new map may have come in the meantime, whose systems the row does not name.
      if (hooks_.goTo && sector == sector_ && scene_) hooks_.goTo(system);
    } catch (const std::exception& e) {
      std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
    }
  });
}

void RoutePanel::focusFrom() {
  from_.field->SetFocus();
  from_.field->SelectAll();
}
