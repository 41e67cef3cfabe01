/*
 * Copies the form's settings into a run's parameter record; inDataName and fitToLoaded have no
 * place in it, so a caller passes them on separately.
 */
#include "run/form_values.h"

namespace corv {

MapParameters createParamDict(const FormValues& form) {
  MapParameters params;
  params.maxX = form.xSize;
  params.maxY = form.ySize;
  const ZRange z = zRangeForThickness(form.zSize);
  params.minZ = z.minZ;
  params.maxZ = z.maxZ;
  params.stellarDensity = form.stellarDensity;
  params.filename = form.outMapName;
  params.datafile = form.outDataName;
  params.scale = form.textScale;
  params.printZ = form.printZ;
  return params;
}

}  // namespace corv
