// A sector document's own settings: the size and look recorded in its "parameters"
// (sectordata/json/document_parameters.h) are the document's, so a run that opens it draws the
// sector on the page it was saved with, unless the user gives a setting of their own.
#pragma once

#include <optional>

#include "run/form_values.h"

namespace corv {

// Which of a run's settings the user gave (the command line's options); a document fills the
// others. The window's File > Open gives none of them.
struct GivenSettings {
  bool width = false;
  bool height = false;
  bool thickness = false;
  bool density = false;
  bool scale = false;
  bool printZ = false;
};

// `form` with every setting that `given` leaves open (map width and height, thickness, stellar
// density, text scale, z labels) taken from the parameters of the sector document that
// form.inDataName names. The thickness is the document's layers, maxZ - minZ + 1. A data file,
// a document without parameters and a file that cannot be read leave `form` as it is (loading it
// then says what is wrong with it). Throws Error(kRefusedInput) naming the document, the line of
// its parameters and the value when a setting taken from it is one no run can use (as
// validateParameters refuses it), and nothing when only settings the user gave are.
FormValues withDocumentSettings(FormValues form, const GivenSettings& given = {});

// The same, or nullopt (and `form` unused) when form.inDataName holds no parameters to take.
std::optional<FormValues> documentSettings(const FormValues& form, const GivenSettings& given = {});

}  // namespace corv
