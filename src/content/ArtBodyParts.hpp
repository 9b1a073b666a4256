#pragma once
#include "content/ArtOutfit.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace content {

// The pieces of a character, added to a builder with their bones (see ArtCharacter): the body,
// the head with its hair and headwear, what is worn over the clothes, and a tool in the right
// hand. Stateless.
class ArtBodyParts {
public:
    static void AddBody(platform::MeshBuilder& b, const ArtOutfit& o);
    static void AddHead(platform::MeshBuilder& b, const ArtOutfit& o);
    static void AddExtra(platform::MeshBuilder& b, const ArtOutfit& o);
    static void AddTool(platform::MeshBuilder& b, const ArtOutfit& o);

private:
    static void AddHair(platform::MeshBuilder& b, const ArtOutfit& o);
    static void AddHeadwear(platform::MeshBuilder& b, const ArtOutfit& o);
};

}  // namespace content
