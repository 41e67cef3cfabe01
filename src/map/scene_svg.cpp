/*
 * Writes a finished Scene as SVG text, computing no placement of its own. Each layer writer walks
 * the scene's arrays in order, appends one fragment per jump or system to a string, and passes
 * that string on in blocks, so the memory used does not grow with the layer.
 */
#include "map/scene_svg.h"

#include "map/connections.h"
#include "map/system_groups.h"

namespace corv {
namespace {

// Fragments are gathered into blocks of about this size before they reach the sink.
constexpr std::size_t kBlockSize = 1 << 16;

// Tests after a whole fragment was appended, so a block may exceed kBlockSize by part of one.
// Whatever stays below it is left to the caller, which must write the block once more after its
// loop.
void flushIfFull(TextSink& out, std::string& block) {
  if (block.size() < kBlockSize) return;
  out.write(block);
  block.clear();
}

void writeJumps(TextSink& out, const Scene& scene) {
  const ConnectionTexts texts = connectionTexts(scene.scale);
  std::string block;
  for (const SceneJump& jump : scene.jumps()) {
    appendConnection(block, texts,
                     {scene.drawnPos(jump.from), scene.drawnPos(jump.to), jump.distance});
    flushIfFull(out, block);
  }
  out.write(block);
}

void writeStars(TextSink& out, const Scene& scene) {
  // Only the two values the scene carries over are set; the other parameters keep their defaults.
  MapParameters p;
  p.scale = scene.scale;
  p.printZ = scene.printZ;
  SystemGroupWriter groups(p);
  std::string block;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    groups.append(block, scene, i);
    flushIfFull(out, block);
  }
  out.write(block);
}

void writeSceneNames(TextSink& out, const Scene& scene) {
  const std::string font = nameFont(scene.scale);
  std::string block;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    appendName(block, scene.scale, font, scene.drawnPos(i), scene.name(i));
    flushIfFull(out, block);
  }
  out.write(block);
}

}  // namespace

DefDict sceneDefinitions(const Scene& scene) {
  DefDict defDict;
  for (const SceneStarType& type : scene.types) {
    StarAppearance appearance;
    appearance.size = type.size;
    createDef(type.name, appearance, defDict);
  }
  return defDict;
}

MapLayerWriters sceneLayers(const Scene& scene) {
  // The order must match the members of MapLayerWriters: jumps, stars, names. All share one type,
  // so a swap would still compile. The route and factions writers stay empty.
  return {[&scene](TextSink& out) { writeJumps(out, scene); },
          [&scene](TextSink& out) { writeStars(out, scene); },
          [&scene](TextSink& out) { writeSceneNames(out, scene); }};
}

}  // namespace corv
