#pragma once
// VIP bonus kinds: keys of a grade's bonus map in the VIP table and rows of their descriptions.
// Only the values the game reads are named.

enum class VipBuff : int {
    InvincibleTime = 3,  // seconds added to the plane's invincibility
    ArenaTickets = 5,    // daily arena tickets in place of the default 3 when non-zero
    WheelCooldown = 6,   // seconds taken off the wheel's cool-down
    BoxCooldown = 7,     // seconds taken off the free box's cool-down
    BombDamage = 8,      // percent added to bomb damage against bosses
};
