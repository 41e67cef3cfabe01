/*
 * Asks for a new system's name, z and stars in a modal dialog and returns the system, or nothing.
 * The text fields feed a NewSystemForm, which judges the values; after each change the dialog
 * shows the form's complaint and allows or forbids Add. askNewSystem() reads the system from the
 * form once the dialog has closed.
 */
#include "shell/sector/add_system_dialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iostream>
#include <string>

#include "shell/form/text_field.h"
#include "shell/sector/new_system_form.h"

namespace {

// Room for the longest reason the form gives on two lines, so that the dialog keeps its size
// while the user types.
constexpr int kProblemWidthChars = 48;
constexpr int kProblemLines = 2;

class AddSystemDialog : public wxDialog {
 public:
  AddSystemDialog(wxWindow* parent, corv::SectorDocument& document, std::int64_t x, std::int64_t y)
      : wxDialog(parent, wxID_ANY, "Add system"), document_(document), form_(document, x, y) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                wxString::Format("At x %lld, y %lld", static_cast<long long>(x),
                                                 static_cast<long long>(y))),
               0, wxALL, 8);
    auto* rows = new wxFlexGridSizer(3, 5, 5);
    rows->AddGrowableCol(1);
    name_ = addField(rows, "Name:", "newSystemName", form_.name());
    // Fills the third column, which only the Stars row uses, for its Draw button.
    rows->AddSpacer(0);
    z_ = addField(rows, "z:", "newSystemZ", form_.z());
    rows->AddSpacer(0);
    stars_ = addField(rows, "Stars:", "newSystemStars", form_.stars());
    stars_->SetToolTip("Spectral types separated by spaces, such as G2 M0III");
    auto* draw = new wxButton(this, wxID_ANY, "&Draw");
    draw->SetToolTip("Draw stars as the generator would");
    rows->Add(draw, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    problem_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // With characters of 8 by 16 pixels this reserves 384 by 32, before SetSizerAndFit() sizes the
    // dialog around it.
    problem_->SetMinSize(wxSize(problem_->GetCharWidth() * kProblemWidthChars,
                                problem_->GetCharHeight() * kProblemLines));
    sizer->Add(problem_, 0, wxEXPAND | wxALL, 8);

    auto* buttons = new wxStdDialogButtonSizer();
    add_ = new wxButton(this, wxID_OK, "&Add");
    add_->SetDefault();
    buttons->AddButton(add_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);

    draw->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      form_.draw(document_);
      // ChangeValue() sends no wxEVT_TEXT, so typed() does not run and showProblem() has to be
      // called here.
      stars_->ChangeValue(wxString::FromUTF8(form_.stars()));
      showProblem();
    });
    Bind(wxEVT_SHOW, [](wxShowEvent& event) {
      std::cerr << (event.IsShown() ? "dialog: Add system" : "dialog: Add system closed")
                << std::endl;
      event.Skip();
    });
    // The values the form starts with are judged too, before anything is typed.
    showProblem();
    name_->SetFocus();
    name_->SelectAll();
    CentreOnParent();
  }

  const corv::NewSystemForm& form() const { return form_; }

 private:
  wxTextCtrl* addField(wxFlexGridSizer* rows, const char* label, const char* name,
                       const std::string& text) {
    rows->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    // Enter adds, when the form allows it; it never reaches the window, which it would run.
    auto* field = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                                 wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator, name);
    rows->Add(field, 1, wxEXPAND);
    // Bound after the field has its first text, so that this text cannot call typed(), which reads
    // all three fields, while a later one is still null.
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { typed(); });
    // wxTE_PROCESS_ENTER brings Enter here instead of to the default button, so the check that
    // disables Add has to be made again.
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
      if (!form_.problem()) EndModal(wxID_OK);
    });
    return field;
  }

  // Whichever field changed, all three are copied, so that the form matches the screen when
  // showProblem() asks it.
  void typed() {
    form_.setName(textOf(name_));
    form_.setZ(textOf(z_));
    form_.setStars(textOf(stars_));
    showProblem();
  }

  void showProblem() {
    const std::optional<std::string> problem = form_.problem();
    const wxString said = wxString::FromUTF8(problem.value_or(std::string()));
    if (said != problem_->GetLabel()) {
      problem_->SetLabel(said);
      problem_->Wrap(problem_->GetMinSize().GetWidth());
    }
    add_->Enable(!problem);
  }

  // Has to outlive the dialog, since each press of Draw uses it.
  corv::SectorDocument& document_;
  corv::NewSystemForm form_;
  wxTextCtrl* name_ = nullptr;
  wxTextCtrl* z_ = nullptr;
  wxTextCtrl* stars_ = nullptr;
  wxStaticText* problem_ = nullptr;
  wxButton* add_ = nullptr;
};

}  // namespace

std::optional<corv::NewSystem> askNewSystem(wxWindow* parent, corv::SectorDocument& document,
                                            std::int64_t x, std::int64_t y) {
  AddSystemDialog dialog(parent, document, x, y);
  // The form is asked once more after OK, so that newSystem() is called only when it reports no
  // problem.
  if (dialog.ShowModal() != wxID_OK || dialog.form().problem()) return std::nullopt;
  return dialog.form().newSystem();
}
