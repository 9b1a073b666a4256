#pragma once
#include "platform/core/Prefab.hpp"

namespace content {

// Street blocks with traffic: crossing walkers, a two-lane car road with a traffic light, a
// crash, a reversing car and a construction site sending barrels across. The templates (blocks
// and the vehicles they send) live for the program.
class TrafficBlocks {
public:
    static const platform::Prefab& Crossing();      // "crossing": walkers from their own pool, 24 long
    static const platform::Prefab& CarLane();       // "carlane": two car lanes and a light, 26 long
    static const platform::Prefab& Crash();         // "crash": a car shot across every 7 s, 22 long
    static const platform::Prefab& Reverse();       // "reverse": a parked car that backs out, 22 long
    static const platform::Prefab& Construction();  // "construction": barrels out of a site, 26 long

    // Vehicles and loads the blocks send (pooled or made by the crash).
    static const platform::Prefab& Car(int paint);  // 0 to 3
    static const platform::Prefab& CrashCar();
    static const platform::Prefab& Walker(int coat);  // 0 to 2
    static const platform::Prefab& Barrel();
};

}  // namespace content
