#pragma once
#include <vector>

#include "content/ArtBuildings.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class MeshRenderer;
}

namespace content {

// Picks the houses of a stretch of street once it stands in its place: the variant follows from
// where the stretch begins, so a level always shows the same houses and neighbouring stretches
// differ. Owned by its GameObject; points weakly at the two renderers it dresses.
class ArtHouseRows : public platform::Component {
public:
    // Everything comes in here, so it is in place when OnCreate runs: at once on a live
    // object, or once a copied template has been placed.
    ArtHouseRows(float length, std::vector<ArtOpening> openings, platform::Ref<platform::MeshRenderer> left,
                 platform::Ref<platform::MeshRenderer> right)
        : length_(length), openings_(std::move(openings)), left_(left), right_(right) {}

    // The variant for a stretch beginning at world z.
    static int VariantAt(float worldZ);

    void OnCreate() override;

private:
    float length_;                                 // units along the street
    std::vector<ArtOpening> openings_;             // side streets, in the stretch's coordinates
    platform::Ref<platform::MeshRenderer> left_;   // the houses at -x
    platform::Ref<platform::MeshRenderer> right_;  // the houses at +x
};

}  // namespace content
