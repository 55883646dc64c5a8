#pragma once

#include "HostileServer.h"
#include "Seeds.h"

#include <QRandomGenerator>
#include <QString>

// The ways a hostile answer differs from the real one.
enum class Mutation {
    truncatedBody,
    wrongKind,
    missingKeys,
    extraKeys,
    extremeNumbers,
    deepNesting,
    invalidUtf8,
    wrongContentLength,
    stall,
    resetMidBody,
    redirectElsewhere,
    clientError,
    serverError,
};
inline constexpr int kMutationCount = 13;

QString mutationName(Mutation mutation);

// What the client must make of an answer: some mutations leave a readable
// answer that a client may accept; the others can only end in a failure.
enum class Verdict { mayAccept, mustFail };

struct MutatedAnswer {
    HostileServer::Wire wire;
    Verdict verdict = Verdict::mayAccept;
    QString detail; // which variant, for the report of a fault
};

struct MutationContext {
    // Where redirects point: a server that would answer the seed as it is.
    QString elsewhereUrl;
    // Longest nesting the client reads.
    int maxDepth = 512;
};

// One hostile answer made from the seed. Deterministic for a given
// generator state.
MutatedAnswer mutate(const Seed &seed, Mutation mutation, QRandomGenerator &random,
                     const MutationContext &context);

// The seed answered as it is.
HostileServer::Wire plainAnswer(const Seed &seed);
