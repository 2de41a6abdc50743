#pragma once
// The record and the type of a pointer to a data member, for the tables that name record
// members as template arguments: MemberOf<decltype(&Zone::ID)>::Record is Zone, ::Type int16_t.

template <class T>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};
