/*
 * Turns a stretch's world z into a repeatable house variant and dresses both rows when the
 * component is created.
 */
#include "content/ArtHouseRows.hpp"

#include <cmath>

#include "content/ArtShapes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

int ArtHouseRows::VariantAt(float worldZ) {
    // Rounding absorbs small float errors around a whole unit; the signed step lets a negative z
    // wrap into the hash's unsigned index.
    const auto metre = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(worldZ)));
    return ArtShapes::Pick(0x5EED, metre, ArtBuildings::kVariants);
}

void ArtHouseRows::OnCreate() {
    const int variant = VariantAt(gameObject().transform().position().z);
    if (left_) ArtBuildings::Dress(*left_, length_, -1, variant, openings_);
    if (right_) ArtBuildings::Dress(*right_, length_, 1, variant + 1, openings_);
}

}  // namespace content
