#include "run/document_settings.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/error.h"
#include "run/generation_run.h"
#include "sectordata/json/document_parameters.h"

namespace corv {
namespace {

// maxZ - minZ + 1, or a count that validateParameters refuses when the range is empty or wider
// than an integer holds.
std::int64_t layersOf(const DocumentParameters& p) {
  std::int64_t span = 0;
  if (p.maxZ < p.minZ || __builtin_sub_overflow(p.maxZ, p.minZ, &span) ||
      span == std::numeric_limits<std::int64_t>::max()) {
    return p.maxZ < p.minZ ? 0 : std::numeric_limits<std::int64_t>::max();
  }
  return span + 1;
}

}  // namespace

FormValues withDocumentSettings(FormValues form, const GivenSettings& given) {
  std::optional<FormValues> taken = documentSettings(form, given);
  return taken ? std::move(*taken) : std::move(form);
}

std::optional<FormValues> documentSettings(const FormValues& asGiven, const GivenSettings& given) {
  if (asGiven.inDataName.empty()) return std::nullopt;
  const std::optional<DocumentParameters> document = readDocumentParameters(asGiven.inDataName);
  if (!document) return std::nullopt;
  FormValues form = asGiven;
  // The settings taken, checked on their own: a bad one is the document's fault, not the user's.
  FormValues taken;
  if (!given.width) taken.xSize = form.xSize = document->width;
  if (!given.height) taken.ySize = form.ySize = document->height;
  if (!given.thickness) taken.zSize = form.zSize = layersOf(*document);
  if (!given.density) taken.stellarDensity = form.stellarDensity = document->stellarDensity;
  if (!given.scale) taken.textScale = form.textScale = document->scale;
  if (!given.printZ) form.printZ = document->printZ;
  try {
    validateParameters(createParamDict(taken));
  } catch (const Error& e) {
    throw Error(Error::Kind::kRefusedInput, "the document's parameters: " + e.message(),
                {form.inDataName, document->line}, e.value());
  }
  return form;
}

}  // namespace corv
