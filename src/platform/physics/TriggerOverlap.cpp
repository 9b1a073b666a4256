#include "platform/physics/TriggerOverlap.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cfloat>

namespace platform::physics_detail {
namespace {

// A box's frame as the box-box narrow phase lays it out: axis i of row j at [i + 4 j].
using Frame = btScalar[12];

void Lay(const btTransform& pose, Frame& r) {
    for (int j = 0; j < 3; ++j) {
        r[0 + 4 * j] = pose.getBasis()[j].x();
        r[1 + 4 * j] = pose.getBasis()[j].y();
        r[2 + 4 * j] = pose.getBasis()[j].z();
        r[3 + 4 * j] = 0;
    }
}

btScalar Dot44(const btScalar* a, const btScalar* b) { return a[0] * b[0] + a[4] * b[4] + a[8] * b[8]; }
btScalar Dot41(const btScalar* a, const btScalar* b) { return a[0] * b[0] + a[4] * b[1] + a[8] * b[2]; }

// The separating-axis half of the box-box narrow phase, term for term, so that a pair comes
// into touch at the very step it would have made its first contact point. `entry` holds while
// no axis separates the boxes by the narrow phase's rule; the result is the largest separation
// along any of the 15 axes, cut short once it is beyond `limit`.
struct AxisTest {
    bool entry = true;
    btScalar separation = -FLT_MAX;

    void Face(btScalar along, btScalar reach) {
        const btScalar s = btFabs(along) - reach;
        entry = entry && !(s > 0);
        separation = std::max(separation, s);
    }
    void Edge(btScalar along, btScalar reach, btScalar n1, btScalar n2, btScalar n3) {
        btScalar s = btFabs(along) - reach;
        entry = entry && !(s > SIMD_EPSILON);
        const btScalar length = btSqrt(n1 * n1 + n2 * n2 + n3 * n3);
        if (length > SIMD_EPSILON) separation = std::max(separation, s / length);
    }
};

AxisTest SeparateBoxes(const btVector3& p1, const Frame& R1, const btVector3& half1, const btVector3& p2,
                       const Frame& R2, const btVector3& half2, btScalar limit) {
    AxisTest t;
    const btVector3 p = p2 - p1;
    const btScalar pp[3] = {Dot41(R1 + 0, p), Dot41(R1 + 1, p), Dot41(R1 + 2, p)};
    const btScalar A[3] = {half1[0], half1[1], half1[2]};
    const btScalar B[3] = {half2[0], half2[1], half2[2]};
    const btScalar R11 = Dot44(R1 + 0, R2 + 0), R12 = Dot44(R1 + 0, R2 + 1), R13 = Dot44(R1 + 0, R2 + 2);
    const btScalar R21 = Dot44(R1 + 1, R2 + 0), R22 = Dot44(R1 + 1, R2 + 1), R23 = Dot44(R1 + 1, R2 + 2);
    const btScalar R31 = Dot44(R1 + 2, R2 + 0), R32 = Dot44(R1 + 2, R2 + 1), R33 = Dot44(R1 + 2, R2 + 2);
    btScalar Q11 = btFabs(R11), Q12 = btFabs(R12), Q13 = btFabs(R13);
    btScalar Q21 = btFabs(R21), Q22 = btFabs(R22), Q23 = btFabs(R23);
    btScalar Q31 = btFabs(R31), Q32 = btFabs(R32), Q33 = btFabs(R33);

    t.Face(pp[0], A[0] + B[0] * Q11 + B[1] * Q12 + B[2] * Q13);
    t.Face(pp[1], A[1] + B[0] * Q21 + B[1] * Q22 + B[2] * Q23);
    t.Face(pp[2], A[2] + B[0] * Q31 + B[1] * Q32 + B[2] * Q33);
    t.Face(Dot41(R2 + 0, p), A[0] * Q11 + A[1] * Q21 + A[2] * Q31 + B[0]);
    t.Face(Dot41(R2 + 1, p), A[0] * Q12 + A[1] * Q22 + A[2] * Q32 + B[1]);
    t.Face(Dot41(R2 + 2, p), A[0] * Q13 + A[1] * Q23 + A[2] * Q33 + B[2]);
    if (t.separation > limit) return t;

    // Edge axes: the narrow phase widens the turned extents by a hair against rounding.
    const btScalar fudge = btScalar(1.0e-5f);
    Q11 += fudge, Q12 += fudge, Q13 += fudge;
    Q21 += fudge, Q22 += fudge, Q23 += fudge;
    Q31 += fudge, Q32 += fudge, Q33 += fudge;
    t.Edge(pp[2] * R21 - pp[1] * R31, A[1] * Q31 + A[2] * Q21 + B[1] * Q13 + B[2] * Q12, 0, -R31, R21);
    t.Edge(pp[2] * R22 - pp[1] * R32, A[1] * Q32 + A[2] * Q22 + B[0] * Q13 + B[2] * Q11, 0, -R32, R22);
    t.Edge(pp[2] * R23 - pp[1] * R33, A[1] * Q33 + A[2] * Q23 + B[0] * Q12 + B[1] * Q11, 0, -R33, R23);
    t.Edge(pp[0] * R31 - pp[2] * R11, A[0] * Q31 + A[2] * Q11 + B[1] * Q23 + B[2] * Q22, R31, 0, -R11);
    t.Edge(pp[0] * R32 - pp[2] * R12, A[0] * Q32 + A[2] * Q12 + B[0] * Q23 + B[2] * Q21, R32, 0, -R12);
    t.Edge(pp[0] * R33 - pp[2] * R13, A[0] * Q33 + A[2] * Q13 + B[0] * Q22 + B[1] * Q21, R33, 0, -R13);
    t.Edge(pp[1] * R11 - pp[0] * R21, A[0] * Q21 + A[1] * Q11 + B[1] * Q33 + B[2] * Q32, -R21, R11, 0);
    t.Edge(pp[1] * R12 - pp[0] * R22, A[0] * Q22 + A[1] * Q12 + B[0] * Q33 + B[2] * Q31, -R22, R12, 0);
    t.Edge(pp[1] * R13 - pp[0] * R23, A[0] * Q23 + A[1] * Q13 + B[0] * Q32 + B[1] * Q31, -R23, R13, 0);
    return t;
}

bool BoundsMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                const btTransform& poseB, btScalar slack) {
    btVector3 lowA, highA, lowB, highB;
    a.getAabb(poseA, lowA, highA);
    b.getAabb(poseB, lowB, highB);
    for (int i = 0; i < 3; ++i) {
        if (lowA[i] > highB[i] + slack || lowB[i] > highA[i] + slack) return false;
    }
    return true;
}

// Whether a point in a box's frame lies within its half extents.
bool InsideExtents(const btVector3& local, const btVector3& half) {
    return btFabs(local[0]) <= half[0] && btFabs(local[1]) <= half[1] && btFabs(local[2]) <= half[2];
}

// A shape that reaches into a box's core (its rounded margin aside) touches it: its point
// farthest towards the box's centre is tested, before any GJK.
bool PointInBox(const btConvexShape& shape, const btTransform& pose, const btConvexShape& box,
                const btTransform& boxPose) {
    if (box.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 towards = pose.getBasis().transpose() * (boxPose.getOrigin() - pose.getOrigin());
    const btVector3 point = pose * shape.localGetSupportingVertexWithoutMargin(towards);
    return InsideExtents(boxPose.invXform(point),
                         static_cast<const btBoxShape&>(box).getHalfExtentsWithoutMargin());
}

}  // namespace

bool TriggerOverlap::Touching(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                              const btTransform& poseB, btScalar threshold, bool wasTouching) {
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return BoxesTouching(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b),
                             poseB, threshold, wasTouching);
    }
    return ConvexTouching(a, poseA, b, poseB, threshold, wasTouching);
}

bool TriggerOverlap::BoxesTouching(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                                   const btTransform& poseB, btScalar threshold, bool wasTouching) {
    const btVector3& halfA = a.getHalfExtentsWithMargin();
    const btVector3& halfB = b.getHalfExtentsWithMargin();
    // A box whose centre lies inside the other overlaps it deeply: no axis can separate them.
    if (InsideExtents(poseA.invXform(poseB.getOrigin()), halfA) ||
        InsideExtents(poseB.invXform(poseA.getOrigin()), halfB))
        return true;
    Frame R1, R2;
    Lay(poseA, R1);
    Lay(poseB, R2);
    const btScalar limit = wasTouching ? threshold : 0;
    const AxisTest t = SeparateBoxes(poseA.getOrigin(), R1, a.getHalfExtentsWithMargin(), poseB.getOrigin(),
                                     R2, b.getHalfExtentsWithMargin(), limit);
    return wasTouching ? t.separation <= threshold : t.entry;
}

bool TriggerOverlap::ConvexTouching(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                    const btTransform& poseB, btScalar threshold, bool wasTouching) {
    if (!BoundsMeet(a, poseA, b, poseB, threshold)) return false;
    if (PointInBox(b, poseB, a, poseA) || PointInBox(a, poseA, b, poseB)) return true;
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return result.distance - a.getMargin() - b.getMargin() <= threshold;
    }
    // The cores overlap; a degenerate case leaves the pair as it was.
    return result.status == btGjkEpaSolver2::sResults::Penetrating || wasTouching;
}

}  // namespace platform::physics_detail
