// The constants catalog: catalog number -> constant of the generated table,
// and the items that put a constant into X.
#include "core/constantPointers.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/entryState.h"
#include "solver/equation.h"

#include <cstdio>

/* ORDER CNST */
const real_t *const realtConstants[NUMBER_OF_CATALOG_CONSTANTS] = {
  const_yearGregorian,      //  0 yr.gregor
  const_bohrRadius,         //  1 rad.bohr
  const_moonOrbit,          //  2 orb.moon
  const_earthOrbit,         //  3 orb.earth
  const_c,                  //  4 lightspeed
  const39_c1,               //  5 c.radiatn1
  const39_c2,               //  6 c.radiatn2
  const_e,                  //  7 charge.elem
  const39_eE,               //  8 G.euler
  const_F,                  //  9 c.faraday
  const39_feigenbaumAlpha,  // 10 alpha.feigenbm
  const39_feigenbaumDelta,  // 11 delta.feigenbm
  const_G,                  // 12 c.grav.nwt
  const39_G0,               // 13 cond.quant
  const39_catalan,          // 14 c.catalan
  const_ge,                 // 15 gfact.elec
  const_GM,                 // 16 c.grav.geo
  const_gEarth,             // 17 acc.earth
  const_h,                  // 18 c.planck
  const39_hbar,             // 19 red.planck
  const_k,                  // 20 c.boltzmn
  const39_KJ,               // 21 c.josephsn
  const_planckLength,       // 22 len.planck
  const_me,                 // 23 mass.elec
  const_moonMass,           // 24 mass.moon
  const_mn,                 // 25 mass.neu
  const_mnOnmp,             // 26 r.neu.prot
  const_mp,                 // 27 mass.prot
  const_planckMass,         // 28 mass.planck
  const_mpOnme,             // 29 r.prot.elec
  const_u,                  // 30 mass.atom
  const_uc2,                // 31 energy.atom
  const_muonMass,           // 32 mass.muon
  const_sunMass,            // 33 mass.sun
  const_earthMass,          // 34 mass.earth
  const_NA,                 // 35 nr.avogadro
  const_NaN,                // 36 not.a.nr
  const_AtmToPa,            // 37 press.atm
  const_R,                  // 38 c.mol.gas
  const_re,                 // 39 rad.elec
  const39_RK,               // 40 c.klitzing
  const_moonRadius,         // 41 rad.moon
  const_Rinf,               // 42 c.rydberg
  const_sunRadius,          // 43 rad.sun
  const_earthRadius,        // 44 rad.earth
  const_WGS84a,             // 45 majax.earth
  const_WGS84b,             // 46 minax.earth
  const_WGS84e2,            // 47 sq.eccent1
  const_WGS84ep2,           // 48 sq.eccent2
  const_WGS84invf,          // 49 f.flatteng
  const_T0,                 // 50 temp.stand
  const_planckTemp,         // 51 temp.planck
  const_planckTime,         // 52 time.planck
  const39_Vm,               // 53 volume.gas
  const_Z0,                 // 54 imped.vac
  const_alpha,              // 55 c.finestruc
  const39_khinchin,         // 56 c.khinchin
  const39_egamma,           // 57 c.eul.masc
  const_gammaP,             // 58 r.gyro.prot
  const_deltaNuCs,          // 59 frq.hypf.cs
  const_eps0,               // 60 epermt.vac
  const_lambdaCe,           // 61 wavln.elec
  const_lambdaCn,           // 62 wavln.neu
  const_lambdaCp,           // 63 wavln.prot
  const_mu0,                // 64 mpermb.vac
  const_muB,                // 65 magn.both
  const_mue,                // 66 mgmom.elec
  const_mueOnmuB,           // 67 r.elec.bohr
  const_mun,                // 68 magmom.neu
  const_mup,                // 69 mgmom.prot
  const_muN,                // 70 magn.nucl
  const_muMuon,             // 71 mgmom.muon
  const39_sigma,            // 72 c.stephbol
  const39_PHI,              // 73 r.golden
  const39_Phi0,             // 74 fluxq.magn
  const_omegaEarth,         // 75 vangl.earth
  const_minusInfinity,      // 76 inf.minus
  const_plusInfinity,       // 77 inf.plus
  const_0,                  // 78 (item not available)
  const39_backbone,         // 79 exp.bbone
  const39_silverRatio,      // 80 r.silver
  const_gerver,             // 81 c.gerver
  const39_2pi,              // 82 c.circle
  const39_pi,               // 83 pi
};
/* ORDER CNST */


void fnConstant(uint16_t constant) {
  if(constant >= NUMBER_OF_CATALOG_CONSTANTS) {
    char detail[120];
    snprintf(detail, sizeof(detail), "parameter constant (%u) is out of bounds, constant must be less or equal to %d", constant, NUMBER_OF_CATALOG_CONSTANTS - 1);
    moreInfoOnError("In function fnConstant:", detail, nullptr, nullptr);
    return;
  }
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  currentSolverStatus &= ~SOLVER_STATUS_READY_TO_EXECUTE;
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34InContext(realtConstants[constant], REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  setLastintegerBasetoZero();
}

void fnPi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertRealToResultRegister(const39_pi, REGISTER_X, amNone);
}
